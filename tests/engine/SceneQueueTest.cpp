#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "engine/HtmlColor.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

class ScenesAndQueue : public testsupport::EngineFixture {};

TEST_F(ScenesAndQueue, HeldBackgroundLoadReportsReadyAndActivatesOnlyWhenAllowed) {
    LoadScene("Splash", [](engine::Node&) {});
    engine->Scenes().Register("Home", [](engine::Node& root) { root.CreateChild("marker"); });
    auto load = engine->Scenes().LoadSceneAsync("Home");
    load->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Splash");
    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Home");
    EXPECT_NE(engine->Scenes().ActiveRoot()->FindChild("marker"), nullptr);
}

TEST_F(ScenesAndQueue, UnknownSceneIsIgnored) {
    LoadScene("A", [](engine::Node&) {});
    engine->Scenes().LoadScene("Nope");
    Frames(1);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "A");
}

TEST_F(ScenesAndQueue, PostedActionsRunOnTheirFrameAlsoFromAnotherThread) {
    LoadScene("A", [](engine::Node&) {});
    std::vector<int64_t> ranAt;
    auto record = [&] { ranAt.push_back(engine::Time::FrameCount()); };
    const int64_t posted = engine::Time::FrameCount();
    engine->Queue().PostAfterFrames(record, 3);
    std::thread worker([&] { engine->Queue().PostAfterFrames(record, 5); });
    worker.join();
    Frames(10);
    EXPECT_EQ(ranAt, (std::vector<int64_t>{posted + 3, posted + 5}));

    ranAt.clear();
    engine->Queue().PostAfterSeconds(record, 0.5);
    const int64_t start = engine::Time::FrameCount();
    Frames(40);
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_EQ(ranAt[0], start + 30);
}

TEST_F(ScenesAndQueue, EachPostedActionRunsExactlyOnce) {
    LoadScene("A", [](engine::Node&) {});
    // Small captures sit in std::function's own buffer, large ones on the heap; a moved-from
    // function of either kind may still hold its target, so the queue must not rely on that.
    std::array<int, 6> runs{};
    const std::array<char, 256> bulk{};
    auto& queue = engine->Queue();
    queue.Post([&runs] { ++runs[0]; });
    queue.Post([&runs, bulk] { runs[1] += 1 + bulk[0]; });
    queue.PostAfterFrames([&runs] { ++runs[2]; }, 2);
    queue.PostAfterSeconds([&runs, bulk] { runs[3] += 1 + bulk[0]; }, 0.1);
    queue.Post([&runs, &queue] {
        ++runs[4];
        queue.Post([&runs] { ++runs[5]; });  // posted while the queue runs: the next step
    });
    Frames(20);
    EXPECT_EQ(runs, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(HtmlColor, ParsesRrggbbAndRejectsTheRest) {
    platform::Color c;
    ASSERT_TRUE(engine::ParseHtmlColor("#FF8000", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(engine::ParseHtmlColor("#00ff0080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6);
    for (const char* bad : {"", "FF8000", "#FF80", "#GG0000", "#FF800", "#FF8000FF00"}) {
        platform::Color untouched{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FALSE(engine::ParseHtmlColor(bad, untouched)) << bad;
        EXPECT_FLOAT_EQ(untouched.r, 0.1f);
    }
}
