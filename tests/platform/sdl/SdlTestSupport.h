/*
 * Gives the SDL tests scratch folders that remove themselves, generated PNG files, surfaces that
 * can be read pixel by pixel and a log that can be searched. TempDir and Pixels own what they
 * hold, free it in their destructors and cannot be copied. Pixels converts its surface on arrival,
 * so At relies on a single layout whatever format came in. UseDummyDrivers has to run before SDL
 * starts its video or audio, because SDL reads the variables at that moment.
 */
#pragma once
// Small helpers shared by the SDL backend's tests: temporary folders, pixels, a recording log.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ILog.h"
#include "platform/sdl/SdlHandles.h"

namespace sdltest {

/// The build's packaged assets (fonts among them).
inline std::string AssetDir() { return TOBRELIN_TEST_ASSETS; }

/// No display and no sound card: the tests run on SDL's dummy drivers unless told otherwise.
inline void UseDummyDrivers() {
    // The final 0 keeps a value already in the environment, so a run can still choose a real
    // driver from outside.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobrelin-sdl-XXXXXX").string();
        // mkdtemp writes the real name over the X's in this same buffer, so path_ is taken from
        // pattern only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code error;
        // The error_code overload reports failure without throwing, which a destructor needs.
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

/// Pixels of a surface read as ARGB8888; takes ownership of the surface.
class Pixels {
public:
    explicit Pixels(SDL_Surface* surface) {
        if (surface == nullptr) return;
        // Conversion makes a new surface, so the original can be freed at once. A null input or a
        // failed conversion leaves argb_ null; check Valid before reading sizes or pixels.
        argb_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
    }
    explicit Pixels(platform::sdl::SurfacePtr surface) : Pixels(surface.release()) {}
    ~Pixels() { SDL_FreeSurface(argb_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    bool Valid() const { return argb_ != nullptr; }
    int Width() const { return argb_->w; }
    int Height() const { return argb_->h; }
    Rgba At(int x, int y) const {
        // pitch counts bytes and may include padding, so the row is found on a byte pointer before
        // the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb_->pixels) + y * argb_->pitch);
        const Uint32 pixel = row[x];
        // For example 0xFFFF8000 unpacks to r 255, g 128, b 0, a 255.
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF), static_cast<int>(pixel >> 24)};
    }

private:
    SDL_Surface* argb_ = nullptr;
};

/// Writes a PNG whose pixels come from argb(x, y).
inline void WritePng(const std::string& path, int width, int height, const std::function<Uint32(int, int)>& argb) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = argb(x, y);
    }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

class RecordingLog : public platform::ILog {
public:
    void Write(platform::LogLevel, const std::string& line) override {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    int Count(const std::string& part) {
        std::lock_guard lock(mutex_);
        int count = 0;
        // Counts lines, not occurrences: a line that holds part twice adds one.
        for (const std::string& line : lines_) count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace sdltest
