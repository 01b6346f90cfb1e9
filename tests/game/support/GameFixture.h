#pragma once
// Test fixture for game code: an engine on a recording renderer with a settings store kept in
// memory (as a device would keep it), a fixed clock, recording device fakes, content files written
// into a temporary asset folder, and the app log captured.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "platform/FileResources.h"
#include "platform/IClock.h"
#include "platform/IStorage.h"
#include "platform/headless/HeadlessDevices.h"
#include "platform/sim/RecordingNotifications.h"
#include "platform/sim/SimulatedMediation.h"
#include "platform/sim/SimulatedSecondNetwork.h"
#include "platform/sim/SimulatedReview.h"
#include "support/RecordingRenderer.h"

namespace testsupport {

/// Files kept in memory.
class MemoryStorage final : public platform::IStorage {
public:
    std::optional<std::string> Read(const std::string& name) override {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool Exists(const std::string& name) override { return files.count(name) != 0; }
    bool WriteAtomic(const std::string& name, const std::string& content) override {
        files[name] = content;
        ++writes;
        return true;
    }
    std::string MoveAside(const std::string& name) override {
        const std::string aside = name + ".corrupt";
        files[aside] = files[name];
        files.erase(name);
        return aside;
    }
    std::map<std::string, std::string> files;
    int writes = 0;
};

/// A clock at a fixed moment in a fixed time zone (hours east of UTC), without daylight saving.
class FixedClock final : public platform::IClock {
public:
    int64_t UnixSeconds() override { return now; }
    double PreciseUnixSeconds() override { return static_cast<double>(now) + fraction; }
    /// Moves the clock on by seconds (keeping the fraction of a second).
    void Advance(double seconds) {
        fraction += seconds;
        const double whole = std::floor(fraction);
        now += static_cast<int64_t>(whole);
        fraction -= whole;
    }
    platform::LocalDateTime ToLocal(int64_t unixSeconds) override {
        int64_t t = unixSeconds + static_cast<int64_t>(utcOffsetHours * 3600);
        int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
        const int64_t secs = t - days * 86400;
        // Civil date from days since 1970-01-01.
        days += 719468;
        const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
        const int64_t doe = days - era * 146097;
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int64_t mp = (5 * doy + 2) / 153;
        const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
        return {y, m, d, static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60)};
    }
    int64_t FromLocal(const platform::LocalDateTime& t) override {
        int y = t.year - (t.month <= 2);
        const int64_t era = (y >= 0 ? y : y - 399) / 400;
        const int64_t yoe = y - era * 400;
        const int64_t doy = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
        const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        const int64_t days = era * 146097 + doe - 719468;
        return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second - static_cast<int64_t>(utcOffsetHours * 3600);
    }
    /// Sets the clock to a local time in the current zone.
    void SetLocal(int y, int mo, int d, int h = 12, int mi = 0) { now = FromLocal({y, mo, d, h, mi, 0}); }
    int64_t now = 1767225600;  // 2026-01-01 00:00 UTC
    double fraction = 0.0;
    double utcOffsetHours = 0.0;
    /// When set, every fixture frame moves the clock on by the frame's length, as on a device.
    bool followFrames = false;
};

/// Keeps every log line.
class CapturedLog final : public platform::ILog {
public:
    void Write(platform::LogLevel level, const std::string& line) override {
        lines.push_back((level == platform::LogLevel::Error ? "E " : "I ") + line);
    }
    bool Has(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

class GameFixture : public ::testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    GameFixture()
        : renderer(1080, 1920),
          assetDir(std::filesystem::temp_directory_path() /
                   ("tobrelin-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                    // Process ids repeat where every process has the same one (node runs of the
                    // browser build), so parallel test processes also tell their folders apart by chance.
                    std::to_string(std::random_device{}()))),
          resources(assetDir.string()),
          http(dispatcherShim),
          ads("mediation", {}, 1),
          secondAds("second", {}, 2) {
        std::filesystem::create_directories(assetDir / "content");
        std::filesystem::create_directories(assetDir / "config");
        engine::Log::SetSink(&log);
    }
    ~GameFixture() override {
        engine_.reset();
        settings.reset();
        engine::Log::SetSink(nullptr);
        std::filesystem::remove_all(assetDir);
    }
    void TearDown() override { engine_.reset(); }

    /// Writes a content or config file into the asset folder ("content/Word.json").
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::ofstream(assetDir / relative) << text;
    }
    /// Settings as stored (before the engine starts) in the device's settings.json form.
    void StoreSettings(const std::string& json) { storage.files["settings.json"] = json; }

    /// Starts the engine over the fakes; settings are loaded from the memory storage.
    engine::Engine& StartEngine() {
        services.renderer = drawingRenderer ? drawingRenderer : &renderer;
        services.resources = &resources;
        services.storage = &storage;
        services.clock = &clock;
        services.log = &log;
        services.audio = &audio;
        services.haptics = &haptics;
        services.http = httpService ? httpService : &http;
        services.device = &device;
        services.ads = &ads;
        services.secondAds = &secondAds;
        services.adConsent = &secondAds;
        services.review = &review;
        services.notifications = &notifications;
        settings = std::make_unique<engine::SettingsStore>(storage, &log);
        settings->Load();
        engine_ = std::make_unique<engine::Engine>(services, settings.get());
        dispatcherShim.engine = engine_.get();
        return *engine_;
    }
    engine::Engine& Engine() { return *engine_; }

    engine::Node& LoadScene(const std::string& name, std::function<void(engine::Node&)> builder) {
        engine_->Scenes().Register(name, std::move(builder));
        engine_->Scenes().LoadScene(name);
        Frames(1);
        return *engine_->Scenes().ActiveRoot();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (clock.followFrames) clock.Advance(FRAME_SECONDS);
            ads.Tick(FRAME_SECONDS);
            secondAds.Tick(FRAME_SECONDS);
            review.Tick();
            engine_->Frame(FRAME_SECONDS, false);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    void Tap(const engine::Node& node) {
        const platform::RectF r = node.ScreenRect();
        Pointer(platform::InputEvent::Type::PointerDown, {r.x + r.w / 2, r.y + r.h / 2});
        Frames(1);
        Pointer(platform::InputEvent::Type::PointerUp, {r.x + r.w / 2, r.y + r.h / 2});
        Frames(1);
    }
    void Pointer(platform::InputEvent::Type type, platform::Vec2 at) {
        platform::InputEvent e;
        e.type = type;
        e.position = at;
        engine_->HandleEvent(e);
    }
    void Focus(bool gained) {
        platform::InputEvent e;
        e.type = platform::InputEvent::Type::Focus;
        e.flag = gained;
        engine_->HandleEvent(e);
        Frames(1);
    }

    struct DispatcherShim final : platform::IDispatcher {
        void Post(std::function<void()> action) override {
            if (engine) engine->Queue().Post(std::move(action));
        }
        engine::Engine* engine = nullptr;
    };

    static inline int counter = 0;
    CapturedLog log;
    RecordingRenderer renderer;
    /// Set before StartEngine to lay out and draw with another renderer (the SDL backend's).
    platform::IRenderer* drawingRenderer = nullptr;
    std::filesystem::path assetDir;
    platform::FileResources resources;
    MemoryStorage storage;
    FixedClock clock;
    DispatcherShim dispatcherShim;
    platform::headless::HeadlessAudio audio;
    platform::headless::HeadlessHaptics haptics;
    platform::headless::HeadlessHttp http;
    /// Another web client for the engine (set before StartEngine); the headless fake otherwise.
    platform::IHttp* httpService = nullptr;
    platform::headless::HeadlessDevice device;
    platform::sim::SimulatedMediation ads;
    platform::sim::SimulatedSecondNetwork secondAds;
    platform::sim::SimulatedReview review;
    platform::sim::RecordingNotifications notifications;
    platform::Services services;
    std::unique_ptr<engine::SettingsStore> settings;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
