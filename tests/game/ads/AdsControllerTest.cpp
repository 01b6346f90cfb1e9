#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/ads/AdsController.h"
#include "game/services/Config.h"
#include "game/services/ConfigIdsAds.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::ads::AdsController;

namespace {

class AdRequests : public testsupport::GameFixture {
protected:
    AdRequests() {
        testsupport::ResetProcessState();
        game::services::ConfigIdsAds::RewardedAdUnitId = "rewarded-unit";
        game::services::ConfigIdsAds::InterstitialAdUnitId = "inter-unit";
    }
    AdsController& Start(double fill) {
        ads.Settings().fill = fill;
        ads.Settings().latencySeconds = 1.0;
        StartEngine();
        AdsController* controller = nullptr;
        LoadScene("S", [&](engine::Node& root) { controller = &root.CreateChild("AdsController").AddComponent<AdsController>(); });
        // It lives for the whole run, as the start-up scene's services do.
        Engine().Scenes().DontDestroyOnLoad(controller->GetNode());
        Engine().Scenes().Register("Next", [](engine::Node&) {});
        return *controller;
    }
};

}  // namespace

TEST_F(AdRequests, AnInterstitialNeverDelaysTheSceneChangeAfterIt) {
    for (double fill : {1.0, 0.0}) {
        auto& controller = Start(fill);
        Seconds(2);  // loaded (or not)
        int completions = 0;
        controller.ShowInterAd([&](bool) { ++completions; }, "GoHome", false);
        Engine().Scenes().LoadScene("Next");
        Frames(1);
        EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Next") << "fill " << fill;
        Seconds(5);
        EXPECT_EQ(completions, 1) << "started (true) or none to show (false), once";
        engine_.reset();
    }
}

TEST_F(AdRequests, RefusedInterstitialCallsNothing) {
    auto& controller = Start(1.0);
    Seconds(2);
    game::services::Config::ACTIVE_INTER_ADS = false;
    bool called = false;
    controller.ShowInterAd([&](bool) { called = true; }, "ReplayTopic", false);
    Seconds(5);
    EXPECT_FALSE(called);
}

TEST_F(AdRequests, RewardedGateWithoutAVideoIsUnavailable) {
    auto& controller = Start(0.0);
    Seconds(3);
    EXPECT_FALSE(controller.IsRewardedVideoAvailable("RewardClickCustom"));
}

TEST_F(AdRequests, RewardedHandlerRunsOnceOnTheMainThreadAFewFramesAfterTheEnd) {
    struct Case {
        platform::sim::RewardOutcome outcome;
        bool closeEarly;
        bool expected;
    };
    for (const Case c : {Case{platform::sim::RewardOutcome::Complete, false, true},
                         Case{platform::sim::RewardOutcome::Close, false, false},
                         Case{platform::sim::RewardOutcome::Complete, true, false}}) {
        ads.Settings().reward = c.outcome;
        auto& controller = Start(1.0);
        Seconds(2);
        ASSERT_TRUE(controller.IsRewardedVideoAvailable("EditRewardAds"));
        std::vector<bool> results;
        int64_t calledAtFrame = -1;
        controller.ShowRewardedVideo(
            [&](bool rewarded) {
                results.push_back(rewarded);
                calledAtFrame = engine::Time::FrameCount();
            },
            nullptr, "EditRewardAds");
        EXPECT_TRUE(ads.IsShowing());
        if (c.closeEarly) {
            Seconds(1);
            ads.CloseCurrent();
            ads.CloseCurrent();
        }
        Seconds(8);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.expected);
        EXPECT_GT(calledAtFrame, 0);
        engine_.reset();
    }
}

TEST_F(AdRequests, StandardAndCollapsibleBannersAreNeverBothShown) {
    auto& controller = Start(1.0);
    controller.ActiveResetBannerCollap();
    EXPECT_TRUE(secondAds.IsBannerVisible(platform::AdFormat::CollapsibleBanner));
    controller.ShowBannerAd();
    EXPECT_TRUE(ads.IsBannerVisible(platform::AdFormat::Banner));
    EXPECT_FALSE(secondAds.IsBannerVisible(platform::AdFormat::CollapsibleBanner));
    controller.ActiveResetBannerCollap();
    EXPECT_FALSE(ads.IsBannerVisible(platform::AdFormat::Banner));
    controller.HideBannerAd();
    EXPECT_FALSE(controller.IsStandardBannerWanted());
}
