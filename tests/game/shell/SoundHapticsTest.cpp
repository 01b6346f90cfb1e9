/*
 * Checks which requests reach the audio and haptics fakes when the sound and vibration managers
 * are called. Open puts both managers into one scene, and the tests then reach them through their
 * static instance pointers, so it has to run first. The fakes record the calls in order, and the
 * tests compare these records with the expected names, times and strengths.
 */
#include <gtest/gtest.h>

#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "support/GameFixture.h"

using game::shell::SoundManager;
using game::shell::TapticModel;
using game::shell::VibrationManager;

namespace {

class SoundAndHaptics : public testsupport::GameFixture {
protected:
    void Open() {
        StartEngine();
        LoadScene("S", [](engine::Node& root) {
            root.CreateChild("SoundManager").AddComponent<SoundManager>();
            root.CreateChild("VibrationManager").AddComponent<VibrationManager>();
        });
    }
};

}  // namespace

TEST_F(SoundAndHaptics, OnlyTheFiveNamesPlayAndEachPlaysOverTheOthers) {
    Open();
    // Names are matched by exact case, so "Correct" and "SKIP" are dropped just like an unknown or
    // empty name.
    for (const char* name : {"skip", "correct", "time", "click", "start", "Correct", "SKIP", "boom", ""}) {
        SoundManager::instance->PlaySound(name);
    }
    EXPECT_EQ(audio.played, (std::vector<std::string>{"skip", "correct", "time", "click", "start"}));
    SoundManager::instance->PlaySound("correct");
    SoundManager::instance->PlaySound("correct");
    // One play from the loop and two more make 3.
    EXPECT_EQ(std::count(audio.played.begin(), audio.played.end(), "correct"), 3) << "a one-shot never cuts another";
}

TEST_F(SoundAndHaptics, TheSixPatternsOnTheEffectAndTheOldCalls) {
    struct Case {
        TapticModel model;
        std::string effectCall;
        std::vector<int64_t> timings;
        std::vector<int32_t> amplitudes;
        std::string oldCall;
    };
    const Case cases[] = {
        {TapticModel::heavy, "oneshot", {60}, {200}, "vibrate"},
        {TapticModel::medium, "oneshot", {40}, {170}, "vibrate"},
        {TapticModel::light, "oneshot", {20}, {140}, "vibrate"},
        {TapticModel::success, "waveform", {20, 40}, {170, 140}, "pattern"},
        {TapticModel::warning, "waveform", {60, 40}, {200, 170}, "pattern"},
        {TapticModel::error, "waveform", {60, 20}, {200, 140}, "pattern"},
    };
    Open();
    // Android has vibration effects from API level 26 on, so 26 and 25 are the two sides of the
    // switch. The level is changed on a running manager, so it must be read at each call.
    for (int level : {26, 25}) {
        haptics.sdkLevel = level;
        for (const auto& c : cases) {
            haptics.requests.clear();
            VibrationManager::_instance->Vibrate(c.model);
            ASSERT_EQ(haptics.requests.size(), 1u);
            const auto& request = haptics.requests[0];
            EXPECT_EQ(request.call, level >= 26 ? c.effectCall : c.oldCall) << static_cast<int>(c.model);
            EXPECT_EQ(request.timings, c.timings);
            // The old calls carry no amplitudes, so only the times can be compared below 26.
            if (level >= 26) {
                EXPECT_EQ(request.amplitudes, c.amplitudes);
            }
            if (request.call == "pattern" || request.call == "waveform") {
                // On Android -1 means that the pattern plays once; an index would repeat it from
                // there.
                EXPECT_EQ(request.repeat, -1);
            }
        }
    }
    haptics.requests.clear();
    // 7 is none of the six models listed above.
    VibrationManager::_instance->Vibrate(static_cast<TapticModel>(7));
    EXPECT_TRUE(haptics.requests.empty()) << "any other value does nothing";
    // Both waveform requests wrote the two reused arrays before using them.
    haptics.sdkLevel = 30;
    VibrationManager::_instance->Vibrate(TapticModel::warning);
    VibrationManager::_instance->Vibrate(TapticModel::success);
    // The arrays hold the later request, success, and nothing of the warning before it.
    EXPECT_EQ(VibrationManager::_instance->timing, (std::array<int64_t, 2>{20, 40}));
    EXPECT_EQ(VibrationManager::_instance->amp, (std::array<int32_t, 2>{170, 140}));
}
