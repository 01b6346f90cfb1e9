#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

/// Records the frame at which each step of its routine ran.
class Stepper : public engine::Component {
public:
    std::vector<int64_t> frames;

    engine::Routine WaitThenMark(float seconds) {
        frames.push_back(engine::Time::FrameCount());
        co_await engine::WaitSeconds{seconds};
        frames.push_back(engine::Time::FrameCount());
    }
    engine::Routine Ticker() {
        for (;;) {
            co_await engine::NextFrame{};
            frames.push_back(engine::Time::FrameCount());
        }
    }
    engine::Routine Realtime(float seconds) {
        co_await engine::WaitRealtime{seconds};
        frames.push_back(engine::Time::FrameCount());
    }
    engine::Routine Until(const bool& flag) {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        frames.push_back(engine::Time::FrameCount());
    }
    engine::Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
};

class Routines : public testsupport::EngineFixture {
protected:
    Stepper& MakeStepper(engine::Node** nodeOut = nullptr) {
        Stepper* s = nullptr;
        engine::Node* n = nullptr;
        LoadScene("S", [&](engine::Node& root) {
            n = &root.CreateChild("stepper");
            s = &n->AddComponent<Stepper>();
        });
        if (nodeOut) *nodeOut = n;
        return *s;
    }
};

}  // namespace

TEST_F(Routines, RunsAtOnceToFirstWaitAndResumesAfterScaledSeconds) {
    auto& s = MakeStepper();
    const int64_t start = engine::Time::FrameCount();
    s.StartRoutine(s.WaitThenMark(0.5f));
    ASSERT_EQ(s.frames, (std::vector<int64_t>{start}));
    Frames(29);
    EXPECT_EQ(s.frames.size(), 1u);
    Frames(1);
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(s.frames[1], start + 30);
}

TEST_F(Routines, TimeScaleSlowsGameTimeButNotRealtime) {
    auto& s = MakeStepper();
    engine::Time::SetTimeScale(0.5f);
    s.StartRoutine(s.WaitThenMark(0.5f));
    s.StartRoutine(s.Realtime(0.5f));
    Frames(30);
    ASSERT_EQ(s.frames.size(), 2u);  // start mark + realtime
    Frames(30);
    EXPECT_EQ(s.frames.size(), 3u);
}

TEST_F(Routines, StopsWhenHiddenStoppedOrDestroyed) {
    engine::Node* node = nullptr;
    auto& s = MakeStepper(&node);
    s.StartRoutine(s.Ticker());
    Frames(3);
    EXPECT_EQ(s.frames.size(), 3u);
    node->SetActive(false);
    Frames(3);
    node->SetActive(true);
    Frames(3);
    EXPECT_EQ(s.frames.size(), 3u) << "hiding the node ends its routines for good";

    const auto id = s.StartRoutine(s.Ticker());
    Frames(2);
    s.StopRoutine(id);
    Frames(2);
    EXPECT_EQ(s.frames.size(), 5u);

    s.StartRoutine(s.Ticker());
    s.StartRoutine(s.Ticker());
    s.StopAllRoutines();
    Frames(2);
    EXPECT_EQ(s.frames.size(), 5u);

    s.StartRoutine(s.Ticker());
    engine::Node::Destroy(node);
    Frames(3);
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

TEST_F(Routines, WaitUntilHoldsUntilConditionAndFailureIsContained) {
    auto& s = MakeStepper();
    bool flag = false;
    s.StartRoutine(s.Until(flag));
    Frames(5);
    EXPECT_TRUE(s.frames.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(s.frames.size(), 1u);

    s.StartRoutine(s.Throws());
    Frames(2);  // logged, dropped, nothing else breaks
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}
