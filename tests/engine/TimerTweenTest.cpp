/*
 * Runs named timers, tweens and easing on the fixture's virtual clock, where time passes only
 * through LoadScene, Frames and Seconds at 1/60 s a frame. Most tests build a scene, start work on
 * a node or its component, step an exact number of frames and then look at what ran. Callbacks
 * write to locals of the test by reference, so work that should be cancelled or dropped shows up
 * as a value that stays unchanged.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "support/EngineFixture.h"

namespace {

class Plain : public engine::Component {};

class TimersAndTweens : public testsupport::EngineFixture {
protected:
    // Relies on LoadScene stepping one frame, in which the builder runs and sets n. The component
    // is added after that frame, so timers a test starts on it count from the next one.
    engine::Node& MakeNode(Plain** component = nullptr) {
        engine::Node* n = nullptr;
        LoadScene("S", [&](engine::Node& root) { n = &root.CreateChild("n"); });
        auto& c = n->AddComponent<Plain>();
        if (component) *component = &c;
        return *n;
    }
};

}  // namespace

TEST_F(TimersAndTweens, CancelledNamedTimerNeverRunsOthersStillDo) {
    Plain* c = nullptr;
    MakeNode(&c);
    std::vector<std::string> ran;
    c->Invoke("a", 0.5f, [&] { ran.push_back("a"); });
    c->Invoke("b", 0.5f, [&] { ran.push_back("b"); });
    // A second timer under the same name with a later due time: one CancelInvoke("a") has to
    // remove both. The run goes on to 1.5 s, past the 1.0 s of this one.
    c->Invoke("a", 1.0f, [&] { ran.push_back("a2"); });
    EXPECT_TRUE(c->IsInvoking("a"));
    c->CancelInvoke("a");
    EXPECT_FALSE(c->IsInvoking("a"));
    // 0.5 s is 30 frames, so after 29 nothing is due yet and the next frame brings "b".
    Frames(29);
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
    Seconds(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));

    c->Invoke("x", 0.1f, [&] { ran.push_back("x"); });
    c->Invoke("y", 0.1f, [&] { ran.push_back("y"); });
    // Without a name it cancels all timers of the component, so the only entry left is the earlier
    // "b".
    c->CancelInvoke();
    Seconds(0.5);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(TimersAndTweens, DestroyingTheNodeCancelsItsTimers) {
    Plain* c = nullptr;
    auto& n = MakeNode(&c);
    bool ran = false;
    c->Invoke("late", 0.2f, [&] { ran = true; });
    engine::Node::Destroy(&n);
    Seconds(0.5);
    EXPECT_FALSE(ran);
    // An empty queue shows that the timer was removed, not just kept from calling back.
    EXPECT_EQ(engine->Timers().PendingCount(), 0u);
}

TEST_F(TimersAndTweens, TweensReachTheirTargetAndCompleteOnce) {
    auto& n = MakeNode();
    int completions = 0;
    engine->Tweens().Scale(n, 2.0f, 0.5f).OnComplete([&] { ++completions; });
    engine->Tweens().AnchorMove(n, {100, 50}, 0.25f).SetEase(engine::Ease::Linear);
    // 15 frames are 0.25 s: the move has just ended, while the scale is half way through its 0.5 s
    // and so lies strictly between 1 and 2.
    Frames(15);
    EXPECT_FLOAT_EQ(n.AnchoredPosition().x, 100.0f);
    EXPECT_GT(n.LocalScale().x, 1.0f);
    EXPECT_LT(n.LocalScale().x, 2.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(n.LocalScale().x, 2.0f);
    // Frames past the end would reveal a completion that is reported again.
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimersAndTweens, DestroyedNodesTweenIsDroppedWithoutCompletion) {
    auto& n = MakeNode();
    bool completed = false;
    engine->Tweens().Move(n, {10, 10}, 0.5f).OnComplete([&] { completed = true; });
    EXPECT_EQ(engine->Tweens().ActiveCount(), 1u);
    engine::Node::Destroy(&n);
    Frames(1);
    EXPECT_EQ(engine->Tweens().ActiveCount(), 0u);
    Seconds(1.0);
    EXPECT_FALSE(completed);
}

TEST_F(TimersAndTweens, EaseCurvesStartAtZeroAndEndAtOne) {
    for (auto ease : {engine::Ease::Linear, engine::Ease::InQuad, engine::Ease::OutQuad, engine::Ease::InOutQuad,
                      engine::Ease::OutCubic, engine::Ease::InOutCubic, engine::Ease::OutBack, engine::Ease::InOutSine}) {
        EXPECT_NEAR(engine::ApplyEase(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::ApplyEase(ease, 1.0f), 1.0f, 1e-5f);
    }
    // 1 - (1 - 0.5)² = 0.75. The end points are the same for all curves, so this middle value is
    // what tells OutQuad from Linear (0.5) and InQuad (0.25).
    EXPECT_FLOAT_EQ(engine::ApplyEase(engine::Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(TimersAndTweens, ABoundTweenIsDroppedWithItsCreatorEvenOnAnotherNode) {
    // A popup's creator starts a close on a shared card and touches itself when it ends.
    struct Creator : engine::Component {
        int* completions = nullptr;
        void Close(engine::Node& card, bool bind) {
            auto tween = engine::Engine::Get().Tweens().Scale(card, 0.0f, 0.5f);
            if (bind) tween.BoundTo(*this);
            tween.OnComplete([this] { ++*completions; });  // reads this: must never run once it is gone
        }
    };
    for (const bool bind : {true, false}) {
        SCOPED_TRACE(bind ? "bound" : "unbound");
        engine::Node* card = nullptr;
        engine::Node* owner = nullptr;
        LoadScene(bind ? "bound" : "unbound", [&](engine::Node& root) {
            card = &root.CreateChild("card");
            owner = &root.CreateChild("popup");
        });
        int completions = 0;
        auto& creator = owner->AddComponent<Creator>();
        creator.completions = &completions;
        creator.Close(*card, bind);
        // 10 frames are about 0.17 s of the 0.5 s tween, so the card is still shrinking when its
        // fate is decided.
        Frames(10);
        // The owner stays alive in this case, because the callback still reads it when the tween
        // ends.
        if (!bind) {
            // Without the binding the tween belongs to the card alone and goes on to its end.
            Seconds(1.0);
            EXPECT_EQ(completions, 1);
            continue;
        }
        engine::Node::Destroy(owner);
        Frames(1);  // the creator goes at the end of this frame
        EXPECT_EQ(engine->Tweens().ActiveCount(), 0u);
        // The card is a sibling of the destroyed popup, so it can still be read here.
        const float scaleWhenGone = card->LocalScale().x;
        EXPECT_GT(scaleWhenGone, 0.0f);
        Seconds(1.0);
        EXPECT_EQ(completions, 0);
        EXPECT_FLOAT_EQ(card->LocalScale().x, scaleWhenGone) << "stopped where it was";
    }
}
