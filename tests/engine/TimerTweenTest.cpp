#include <gtest/gtest.h>

#include "engine/Component.h"
#include "support/EngineFixture.h"

namespace {

class Plain : public engine::Component {};

class TimersAndTweens : public testsupport::EngineFixture {
protected:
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
    c->Invoke("a", 1.0f, [&] { ran.push_back("a2"); });
    EXPECT_TRUE(c->IsInvoking("a"));
    c->CancelInvoke("a");
    EXPECT_FALSE(c->IsInvoking("a"));
    Frames(29);
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
    Seconds(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));

    c->Invoke("x", 0.1f, [&] { ran.push_back("x"); });
    c->Invoke("y", 0.1f, [&] { ran.push_back("y"); });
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
    EXPECT_EQ(engine->Timers().PendingCount(), 0u);
}

TEST_F(TimersAndTweens, TweensReachTheirTargetAndCompleteOnce) {
    auto& n = MakeNode();
    int completions = 0;
    engine->Tweens().Scale(n, 2.0f, 0.5f).OnComplete([&] { ++completions; });
    engine->Tweens().AnchorMove(n, {100, 50}, 0.25f).SetEase(engine::Ease::Linear);
    Frames(15);
    EXPECT_FLOAT_EQ(n.AnchoredPosition().x, 100.0f);
    EXPECT_GT(n.LocalScale().x, 1.0f);
    EXPECT_LT(n.LocalScale().x, 2.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(n.LocalScale().x, 2.0f);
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
    EXPECT_FLOAT_EQ(engine::ApplyEase(engine::Ease::OutQuad, 0.5f), 0.75f);
}
