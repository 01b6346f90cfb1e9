#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlHaptics.h"

using platform::sdl::Rumble;
using platform::sdl::SdlHaptics;

TEST(SdlHaptics, WaveformBecomesOneRumbleAtTheFirstAudibleStrength) {
    struct Case {
        const char* name;
        std::vector<int64_t> timings;
        std::vector<int32_t> amplitudes;
        Rumble rumble;
    };
    const std::vector<Case> cases = {
        {"single step", {200}, {255}, {1.0f, 200}},
        {"leading pause is skipped", {100, 50, 30, 50}, {0, 51, 0, 255}, {51 / 255.0f, 100}},
        {"default amplitude is full", {40}, {-1}, {1.0f, 40}},
        {"all silent plays nothing", {100, 100}, {0, 0}, {}},
        {"empty plays nothing", {}, {}, {}},
        {"extra timings without amplitude are ignored", {10, 20, 30}, {128}, {128 / 255.0f, 10}},
        {"negative durations count as zero", {-5, 20}, {200, 200}, {200 / 255.0f, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rumble rumble = SdlHaptics::PlanWaveform(c.timings, c.amplitudes);
        EXPECT_FLOAT_EQ(rumble.strength, c.rumble.strength);
        EXPECT_EQ(rumble.milliseconds, c.rumble.milliseconds);
    }
}

TEST(SdlHaptics, PatternVibratesForItsOddStepsAtFullStrength) {
    EXPECT_EQ(SdlHaptics::PlanPattern({0, 100, 50, 200}), (Rumble{1.0f, 300}));
    EXPECT_EQ(SdlHaptics::PlanPattern({500}), Rumble{});  // a pause only
    EXPECT_EQ(SdlHaptics::PlanPattern({}), Rumble{});
}
