/*
 * Tests sound playback without real audio hardware, using generated WAV files in a temporary
 * folder. One test counts sounds that overlap on SDL's dummy driver, and the other makes opening
 * the device fail and expects silence with a single log line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/sdl/SdlAudio.h"
#include "tests/platform/sdl/SdlTestSupport.h"

using platform::sdl::SdlAudio;

namespace {

/// Writes a mono 16-bit WAV of a quiet tone.
void WriteWav(const std::string& path, double seconds) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const uint32_t rate = 44100;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size excludes the first 8 bytes of the file: 36 more header bytes plus 2 per sample. For
    // 0.1 seconds that is 4410 samples and 36 + 8820 = 8856.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.06))));
}

/// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        // An empty optional records that the variable was not set, so it is removed again at the
        // end.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(SdlAudio, OneShotsMixOverEachOtherAndUnknownClipsAreIgnored) {
    sdltest::UseDummyDrivers();
    sdltest::TempDir dir;
    // Two seconds is long enough for the first sounds to be still playing while the test counts
    // them.
    WriteWav(dir / "sounds/tick.wav", 2.0);
    sdltest::RecordingLog log;
    SdlAudio audio(dir.Path().string(), &log);
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.PlayingCount(), 0);
    audio.PlayOneShot("tick", 0.5f);
    audio.PlayOneShot("tick", 1.0f);  // the first is still playing: both sound together
    EXPECT_EQ(audio.PlayingCount(), 2);
    audio.PlayOneShot("missing", 1.0f);
    audio.PlayOneShot("missing", 1.0f);
    EXPECT_EQ(audio.PlayingCount(), 2);
    EXPECT_EQ(log.Count("missing"), 1);
    // Two channels are already busy, so this asks for more sounds than there are channels. The
    // name with its extension finds the same clip.
    for (int i = 0; i < SdlAudio::MIXING_CHANNELS + 4; ++i) audio.PlayOneShot("tick.wav", 1.0f);
    EXPECT_EQ(audio.PlayingCount(), SdlAudio::MIXING_CHANNELS);  // full: later ones are dropped
}

TEST(SdlAudio, WithoutAnAudioDeviceItStaysSilentAndLogsOnce) {
    // The driver name is read when SDL starts audio, so the test means nothing if that has already
    // happened.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "audio already started elsewhere in this process";
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    sdltest::TempDir dir;
    WriteWav(dir / "sounds/tick.wav", 0.1);
    sdltest::RecordingLog log;
    SdlAudio audio(dir.Path().string(), &log);
    EXPECT_FALSE(audio.IsOpen());
    audio.PlayOneShot("tick", 1.0f);
    audio.PlayOneShot("tick", 1.0f);
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_EQ(log.Count("sounds are off"), 1);
}
