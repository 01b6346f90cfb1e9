// While the app is paused (in the background, or its window without focus) no game frame runs;
// on its return everything goes on from where it stood.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/Probe.h"
#include "ui/UiFixture.h"

namespace {

using platform::InputEvent;

/// Everything a game component can have running: updates, a routine, a named timer, a tween and
/// two queued actions. Each records when it moved.
class Busy : public engine::Component {
public:
    int updates = 0;
    int routineSteps = 0;
    std::vector<int64_t> timerFrames;
    std::vector<int64_t> queueFrames;
    float tweened = 0.0f;
    bool tweenDone = false;

    void Begin() {
        StartRoutine(Count());
        Invoke("ring", 0.5f, [this] { timerFrames.push_back(engine::Time::FrameCount()); });
        engine::Engine::Get().Tweens().Float(GetNode(), 0.0f, 1.0f, 1.0f, [this](float v) { tweened = v; })
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { tweenDone = true; });
        auto& queue = engine::Engine::Get().Queue();
        queue.PostAfterFrames([this] { queueFrames.push_back(engine::Time::FrameCount()); }, 20);
        queue.PostAfterSeconds([this] { queueFrames.push_back(engine::Time::FrameCount()); }, 0.5);
    }

protected:
    void Update() override { ++updates; }

private:
    engine::Routine Count() {
        for (;;) {
            co_await engine::WaitSeconds{0.1f};
            ++routineSteps;
        }
    }
};

struct Snapshot {
    int updates, routineSteps;
    size_t timers, queued;
    float tweened;
    double now, realtime;
    int64_t frame;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Busy& b) {
    return {b.updates, b.routineSteps, b.timerFrames.size(), b.queueFrames.size(), b.tweened,
            engine::Time::Now(), engine::Time::RealtimeSinceStartup(), engine::Time::FrameCount()};
}

class Pausing : public uitest::UiFixture {
protected:
    void Send(InputEvent::Type type, bool flag) {
        InputEvent e;
        e.type = type;
        e.flag = flag;
        engine->HandleEvent(e);
    }
    /// The two ways an app leaves: the phone's background (pause) and a window losing focus.
    void Leave(bool byPause) { byPause ? Send(InputEvent::Type::Pause, true) : Send(InputEvent::Type::Focus, false); }
    void Return(bool byPause) { byPause ? Send(InputEvent::Type::Pause, false) : Send(InputEvent::Type::Focus, true); }
};

}  // namespace

TEST_F(Pausing, NothingOfTheGameMovesWhilePausedAndAllGoesOnFromWhereItStood) {
    for (const bool byPause : {false, true}) {
        SCOPED_TRACE(byPause ? "paused" : "focus lost");
        Busy* busy = nullptr;
        LoadScene(byPause ? "P" : "F", [&](engine::Node& root) { busy = &root.CreateChild("busy").AddComponent<Busy>(); });
        Frames(1);
        busy->Begin();
        Frames(15);  // a quarter second in: everything is half-way
        const Snapshot before = Take(*busy);
        ASSERT_EQ(before.routineSteps, 2);
        ASSERT_TRUE(busy->timerFrames.empty());
        ASSERT_TRUE(busy->queueFrames.empty());

        Leave(byPause);
        Frames(600);  // ten seconds in the background
        EXPECT_TRUE(engine->IsPaused());
        EXPECT_EQ(Take(*busy), before);

        Return(byPause);
        Frames(1);
        EXPECT_FALSE(engine->IsPaused());
        EXPECT_EQ(engine::Time::FrameCount(), before.frame + 1);
        EXPECT_NEAR(engine::Time::Now(), before.now + FRAME_SECONDS, 1e-9);
        EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), before.realtime + FRAME_SECONDS, 1e-9);
        EXPECT_EQ(busy->updates, before.updates + 1);

        // The rest of the waits: the timer and the queue are due 0.5 s and 20 frames after they
        // were set, counted in frames that ran.
        const int64_t began = before.frame - 15;
        Frames(60);
        EXPECT_EQ(busy->timerFrames, (std::vector<int64_t>{began + 30}));
        EXPECT_EQ(busy->queueFrames, (std::vector<int64_t>{began + 20, began + 30}));
        EXPECT_TRUE(busy->tweenDone);
        EXPECT_FLOAT_EQ(busy->tweened, 1.0f);
        EXPECT_EQ(busy->routineSteps, 12);  // one every 6 frames of the 76 that ran since Begin
    }
}

TEST_F(Pausing, LeavingAndReturningAreStillHeardInOrder) {
    std::vector<std::string>& probeLog = log;  // the fixture's: it outlives the probe's last hooks
    LoadScene("S", [&](engine::Node& root) { root.AddComponent<testsupport::Probe>("p", probeLog); });
    Frames(1);
    probeLog.clear();
    // As a phone reports it: background, focus gone; later back, focus again.
    Send(InputEvent::Type::Pause, true);
    Send(InputEvent::Type::Focus, false);
    Frames(3);
    Send(InputEvent::Type::Pause, false);
    Frames(3);
    EXPECT_TRUE(engine->IsPaused()) << "still without focus";
    Send(InputEvent::Type::Focus, true);
    Frames(1);
    EXPECT_EQ(probeLog, (std::vector<std::string>{"p.Pause", "p.Unfocus", "p.Resume", "p.Focus"}));
    EXPECT_FALSE(engine->IsPaused());
}

TEST_F(Pausing, TouchesAndKeysWhilePausedAreDroppedAndAHeldPressEndsWithoutAClick) {
    int clicks = 0;
    engine::ui::Button* button = nullptr;
    LoadScene("S", [&](engine::Node& root) { button = &uitest::AddButton(root, "btn", {100, 100, 200, 200}, &clicks); });
    const platform::Vec2 at = uitest::ScreenCenter(button->GetNode());

    // A tap while away reaches nothing, neither then nor after the return.
    Leave(false);
    Frames(1);
    Pointer(Type::PointerDown, at);
    Frames(1);
    Pointer(Type::PointerUp, at);
    Frames(1);
    Return(false);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());

    // A press held while the app leaves is let go; its release after the return clicks nothing.
    Pointer(Type::PointerDown, at);
    Frames(1);
    ASSERT_TRUE(button->IsPressed());
    Leave(false);
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
    Return(false);
    Frames(1);
    Pointer(Type::PointerUp, at);
    Frames(1);
    EXPECT_EQ(clicks, 0);

    // Every finger held as the app leaves is let go, not only the first.
    int otherClicks = 0;
    engine::ui::Button* other = &uitest::AddButton(*button->GetNode().Parent(),
                                                   "other", {400, 100, 200, 200}, &otherClicks);
    Frames(1);
    const platform::Vec2 otherAt = uitest::ScreenCenter(other->GetNode());
    Pointer(Type::PointerDown, at, 1);
    Pointer(Type::PointerDown, otherAt, 2);
    Frames(1);
    ASSERT_TRUE(button->IsPressed());
    ASSERT_TRUE(other->IsPressed());
    Leave(false);
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(other->IsPressed());
    EXPECT_EQ(engine->Events().PressedCount(), 0);
    Return(false);
    Frames(1);
    Pointer(Type::PointerUp, at, 1);
    Pointer(Type::PointerUp, otherAt, 2);
    Frames(1);
    EXPECT_EQ(clicks + otherClicks, 0);

    // Input queued in the same frame before the leave still counts; input after it does not.
    Pointer(Type::PointerDown, at);
    Pointer(Type::PointerUp, at);
    Leave(false);
    Pointer(Type::PointerDown, at);
    Pointer(Type::PointerUp, at);
    Frames(3);
    Return(false);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pausing, QuitIsHeardWhilePaused) {
    LoadScene("S", [](engine::Node&) {});
    Leave(true);
    Frames(1);
    Send(InputEvent::Type::Quit, false);
    Frames(1);
    EXPECT_TRUE(engine->QuitRequested());
}
