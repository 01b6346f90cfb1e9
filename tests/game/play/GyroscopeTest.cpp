/*
 * Feeds scripted accelerometer readings into a running turn and checks which answers come out. A
 * case is a list of z values held for a number of frames, once for the intro and once for play,
 * and the statuses recorded by the manager are compared in order, 1 for a guess and 0 for a pass.
 * The reading must be in place before the turn starts, since the intro already runs on it.
 */
#include <gtest/gtest.h>

#include "TurnFixture.h"

namespace {

/// A stretch of accelerometer readings: z held for a number of frames.
struct Hold {
    float z;
    int frames;
};

struct TiltCase {
    const char* name;
    std::vector<Hold> beforePlay;  ///< during the intro
    std::vector<Hold> duringPlay;
    std::vector<int32_t> answers;  ///< statuses recorded, in order
};

class Tilt : public testsupport::TurnFixture {
protected:
    // The value is set before the first frame of its stretch, so that frame already reads it.
    void Run(const std::vector<Hold>& holds) {
        for (const auto& hold : holds) {
            accelerometer.value.z = hold.z;
            for (int i = 0; i < hold.frames; ++i) Frames(1);
        }
    }
    // The services get its address, so writing to value is enough to change what the next frame
    // reads.
    platform::headless::HeadlessAccelerometer accelerometer;
};

}  // namespace

TEST_F(Tilt, StreamsOfZBecomeAnswersAsTheDetectorAllows) {
    // 60 frames a second: 6 frames = 0.1 s of dwell, 12 frames = 0.2 s of arming, 18 = 0.3 s reset.
    const TiltCase cases[] = {
        {"upright intro, then screen down held: one guess", {{0.0f, 30}}, {{0.9f, 120}}, {1}},
        {"screen up held: one pass", {{0.0f, 30}}, {{-0.9f, 60}}, {0}},
        {"guess, straight into the pass zone: disarmed, nothing more", {{0.0f, 30}}, {{0.9f, 10}, {-0.9f, 60}}, {1}},
        {"guess, upright 0.2 s, guess again", {{0.0f, 30}}, {{0.9f, 10}, {0.0f, 14}, {0.9f, 10}}, {1, 1}},
        {"guess, middle band 0.2 s, then pass: the other way is allowed", {{0.0f, 30}}, {{0.9f, 10}, {0.45f, 14}, {-0.9f, 10}}, {1, 0}},
        {"guess, middle band 0.2 s, then guess: the same way needs upright", {{0.0f, 30}}, {{0.9f, 10}, {-0.45f, 14}, {0.9f, 30}}, {1}},
        // The flicker cases start right after a pass and a re-enable, which restart the 0.3 s reset.
        {"flicker around 0.6 adds up to 0.1 s", {{0.0f, 30}},
         {{-0.9f, 8}, {0.0f, 14}, {0.61f, 2}, {0.59f, 2}, {0.61f, 2}, {0.59f, 2}, {0.61f, 3}, {0.59f, 2}}, {0, 1}},
        {"flicker with a long pause: the partial dwell is wiped", {{0.0f, 30}},
         {{-0.9f, 8}, {0.0f, 14}, {0.61f, 3}, {0.59f, 20}, {0.61f, 3}, {0.59f, 20}}, {0}},
        {"shaking beyond 1.0: nothing", {{0.0f, 30}}, {{1.4f, 60}, {-1.3f, 60}}, {}},
        {"already face down at play start: fires on the first frame", {{0.9f, 1}}, {{0.9f, 1}}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.accelerometer = &accelerometer;
        // front() needs at least one stretch for the intro, so beforePlay must not be empty.
        accelerometer.value.z = c.beforePlay.front().z;
        auto& manager = StartTurn(60);
        Run(c.beforePlay);
        UntilPlay();
        EXPECT_TRUE(manager.listWordStatus.empty()) << "nothing counts before play";
        Run(c.duringPlay);
        std::vector<int32_t> statuses;
        for (const auto& answer : manager.listWordStatus) statuses.push_back(answer.status);
        EXPECT_EQ(statuses, c.answers);
        // Each case gets its own engine and empty recordings, so an answer, vibration or sound
        // cannot carry over to the next.
        engine_.reset();
        haptics.requests.clear();
        audio.played.clear();
    }
}

TEST_F(Tilt, GuessFiresOnceAfterDwellWithItsHapticAndSoundAndNothingAfterTheEnd) {
    services.accelerometer = &accelerometer;
    auto& manager = StartTurn(60);
    UntilPlay();
    accelerometer.value.z = 0.95f;
    // Five frames are 0.083 s, just short of the dwell; two more make 0.117 s and pass it.
    Frames(5);
    EXPECT_TRUE(manager.listWordStatus.empty()) << "not before 0.1 s in the zone";
    Frames(2);
    ASSERT_EQ(manager.listWordStatus.size(), 1u);
    EXPECT_EQ(manager.listWordStatus[0].status, 1);
    EXPECT_EQ(haptics.requests.back().call, "waveform");
    EXPECT_EQ(haptics.requests.back().amplitudes, (std::vector<int32_t>{170, 140})) << "success";
    EXPECT_EQ(Count(audio.played, "correct"), 1);
    EXPECT_TRUE(manager.imgStatus->GetNode().ActiveSelf());
    // Another second in the same position adds nothing, because the detector has to be armed again
    // first.
    Frames(60);
    EXPECT_EQ(manager.listWordStatus.size(), 1u);

    manager.Finish();
    // Half a second upright and half a second in the pass zone would give a pass during play, so
    // the unchanged count shows that Finish stops the answers.
    accelerometer.value.z = 0.0f;
    Frames(30);
    accelerometer.value.z = -0.9f;
    Frames(30);
    EXPECT_EQ(manager.listWordStatus.size(), 1u);
}
