#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Awaits two tweens in a row on target, logging each outcome with its frame, while a twin tween
// started in the same frame on twin logs the frame its completion callback runs in.
struct Chain : engine::Component {
    Strings* log = nullptr;
    engine::Node* target = nullptr;
    engine::Node* twin = nullptr;
    engine::Routine Run() {
        auto& tweens = engine::Engine::Get().Tweens();
        tweens.Scale(*twin, 2.0f, 0.5f).OnComplete(
            [this] { log->push_back("callback " + std::to_string(engine::Time::FrameCount())); });
        const bool first = co_await engine::WaitTween{tweens.Scale(*target, 2.0f, 0.5f)};
        log->push_back(std::string(first ? "completed " : "dropped ") + std::to_string(engine::Time::FrameCount()));
        if (!first) co_return;  // target is gone
        const bool second = co_await engine::WaitTween{tweens.Scale(*target, 1.0f, 0.5f)};
        log->push_back(std::string(second ? "completed " : "dropped ") + std::to_string(engine::Time::FrameCount()));
    }
    void Go() { StartRoutine(Run()); }
};

class WaitTweenTest : public testsupport::EngineFixture {
protected:
    Chain* Build() {
        Chain* chain = nullptr;
        LoadScene("S", [&](engine::Node& root) {
            chain = &root.AddComponent<Chain>();
            chain->target = &root.CreateChild("target");
            chain->twin = &root.CreateChild("twin");
        });
        chain->log = &log;
        return chain;
    }
};

}  // namespace

TEST_F(WaitTweenTest, ACompletedTweenResumesInTheFrameItsCallbackWouldRun) {
    Chain* chain = Build();
    chain->Go();
    Seconds(1.2);
    ASSERT_EQ(log.size(), 3u);
    // The await and the callback of an equal tween end in the same frame, and the second tween
    // starts there too, so the chain ends exactly one tween length later.
    const std::string frame = log[0].substr(log[0].find(' ') + 1);
    EXPECT_EQ(log[1], "completed " + frame);
    EXPECT_EQ(log[2], "completed " + std::to_string(std::stoi(frame) + 30));
    EXPECT_FLOAT_EQ(chain->target->LocalScale().x, 1.0f);
}

TEST_F(WaitTweenTest, ADroppedTweenResumesWithFalse) {
    Chain* chain = Build();
    chain->Go();
    Seconds(0.2);
    engine::Node::Destroy(chain->target);
    Frames(2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("dropped ", 0), 0u) << log[0];
    Seconds(1.0);
    EXPECT_EQ(log.size(), 2u);  // only the twin's callback follows
}
