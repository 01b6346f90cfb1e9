// The ad policy, the mediation wrapper and the second network's wrapper over the simulated
// networks, on a device clock that moves with the frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "engine/Random.h"
#include "engine/Time.h"
#include "game/ads/AdsController.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MaxAdsController.h"
#include "game/services/Config.h"
#include "game/services/ConfigIdsAds.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::ads::AdsController;
using game::ads::AppOpenAdManager;
using game::ads::MaxAdsController;
using game::services::Config;
using platform::AdFormat;

namespace {

// Fixture for the policy tests: ads simulates the mediation and secondAds the second network, and
// their request lists are the main evidence. The constructor runs once per test, not once per
// case, so tests that loop over cases reset the process state, destroy the engine and clear the
// lists they count themselves.
class AdPolicy : public testsupport::GameFixture {
protected:
    AdPolicy() {
        testsupport::ResetProcessState();
        using game::services::ConfigIdsAds;
        // The looping tests call ResetProcessState again without setting these ids and still
        // expect requests such as "show appopen aoa-unit", so the ids have to survive that reset.
        ConfigIdsAds::MaxSdkKey = "key";
        ConfigIdsAds::InterstitialAdUnitId = "inter-unit";
        ConfigIdsAds::RewardedAdUnitId = "rewarded-unit";
        ConfigIdsAds::BannerAdUnitId = "banner-unit";
        ConfigIdsAds::ID_TIER_1 = "aoa-unit";
        ConfigIdsAds::_adUnitId = "collapsible-unit";
        ConfigIdsAds::_adInterID = "backup-inter";
        ConfigIdsAds::_adRewardID = "";
        clock.followFrames = true;
    }
    ~AdPolicy() override {
        // This body runs before the base class is destroyed, so delivery from the networks stops
        // while the fixture's engine and log still exist.
        ads.StopDelivery();
        secondAds.StopDelivery();
    }
    /// The policy in a scene of its own, started at once (no consent popup): t = 0 is InitStart.
    AdsController& Start() {
        StartEngine();
        LoadScene("S", [](engine::Node& root) { root.CreateChild("AdsController").AddComponent<AdsController>(); });
        // Kept across scenes so that tests can load "Next" and "Other" without destroying the
        // controller. The returned reference is valid until engine_ is reset, so looping tests
        // must call Start again for each case.
        Engine().Scenes().DontDestroyOnLoad(*Engine().Scenes().ActiveRoot()->FindChild("AdsController"));
        Engine().Scenes().Register("Next", [](engine::Node&) {});
        Engine().Scenes().Register("Other", [](engine::Node&) {});
        return *AdsController::instance;
    }
    static int Count(const std::vector<std::string>& requests, const std::string& request) {
        return static_cast<int>(std::count(requests.begin(), requests.end(), request));
    }
    // Counts the "GoHome" placement only. A test that shows interstitials under another name, such
    // as "ReplayTopic", has to add those itself.
    int Interstitials() const { return Count(ads.requests, "show interstitial GoHome"); }
    int AppOpenShows() const { return Count(secondAds.requests, "show appopen aoa-unit"); }
    /// Steps frames until the condition holds (at most limitSeconds); false when it never did.
    template <class F>
    bool Until(F condition, double limitSeconds = 30) {
        // Counts 60 frames to a second, so a limit of 3 gives 180 steps. The condition is tested
        // before each step, so one that already holds costs no frame, and once more after the last
        // step.
        for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    void Background() {
        // Focus goes and comes back with no frame between; the 0.2 s afterwards let the handling
        // of the return run before a test counts shows.
        Focus(false);
        Focus(true);
        Seconds(0.2);
    }
    bool HasLine(const std::string& line) const { return log.Has(line); }
};

}  // namespace

TEST_F(AdPolicy, InterstitialQuietTimesAfterEachKindOfClose) {
    auto& policy = Start();
    Seconds(2);
    policy.ShowInterAd(nullptr, "GoHome", false);
    EXPECT_EQ(Interstitials(), 1);
    Seconds(5);
    policy.ShowInterAd(nullptr, "GoHome", false);
    EXPECT_EQ(Interstitials(), 1) << "5 s after the first start: refused";
    // It closed at about 5 s: from then on 10 s more, whatever its start said.
    ASSERT_TRUE(Until([&] { return !ads.IsShowing(); }));
    Frames(3);
    // The ad shown at 2 s closed at about 5 s and it is now about 7 s, so the wait above ends at
    // once. Another 7 s make 9 s since the close and 1.5 s more make 10.5 s, one on each side of
    // the 10 s limit.
    Seconds(7);
    policy.ShowInterAd(nullptr, "GoHome", false);
    EXPECT_EQ(Interstitials(), 1) << "9 s after the close";
    Seconds(1.5);
    policy.ShowInterAd(nullptr, "GoHome", false);
    EXPECT_EQ(Interstitials(), 2) << "10.5 s after the close";
    Frames(1);
    ASSERT_TRUE(Until([&] { return !ads.IsShowing(); }));
    Frames(5);
    // Lets the second close's 10 s run out, so that the refusal checked next can only come from
    // the rewarded video.
    Seconds(10.2);

    // A rewarded video closed without its reward keeps interstitials away for 5 s.
    ads.Settings().reward = platform::sim::RewardOutcome::Close;
    ASSERT_TRUE(Until([&] { return policy.IsRewardedVideoAvailable("EditRewardAds"); }));
    ASSERT_TRUE(policy.IsInterAdAvailable("GoHome")) << AdsController::m_TimeShowInterstitial - AdsController::Now();
    policy.ShowRewardedVideo([](bool) {}, nullptr, "EditRewardAds");
    ASSERT_TRUE(Until([&] { return !ads.IsShowing(); }));
    Frames(5);
    Seconds(3);
    EXPECT_FALSE(policy.IsInterAdAvailable("GoHome")) << "3 s after the rewarded close";
    Seconds(3);
    EXPECT_TRUE(policy.IsInterAdAvailable("GoHome")) << "6 s after it";

    // An app-open close never shortens a quiet time that is running.
    policy.CloseInterShow();
    Seconds(2);
    // CloseInterShow opened 10 s of quiet and 2 s have passed, so 8 s are left. A rewarded close
    // asks for 5 s, which would end sooner, so the later end must stay. The comparison is exact
    // because the stored end may not move at all.
    const double until = AdsController::m_TimeShowInterstitial;
    policy.CloseAOAShow();
    EXPECT_EQ(AdsController::m_TimeShowInterstitial, until);
    policy.CloseVideoRewarded();
    EXPECT_EQ(AdsController::m_TimeShowInterstitial, until) << "5 s < 8 s left";
}

TEST_F(AdPolicy, GateRefusalsCallNothingAndNeverDelayTheSceneChange) {
    struct Case {
        const char* name;
        int level;
        bool active;
        bool popupBack;
        bool shows;
    };
    // The second case trips only the switch and the third only the popup flag, so a failure points
    // to one gate. The first shows that level 0 by itself does not refuse.
    for (const Case c : {Case{"level 0 before any turn", 0, true, false, true}, Case{"switched off", 3, false, false, false},
                         Case{"closing a popup", 3, true, true, false}}) {
        testsupport::ResetProcessState();
        auto& policy = Start();
        Config::currLevel = c.level;
        Config::ACTIVE_INTER_ADS = c.active;
        Seconds(2);
        int calls = 0;
        policy.ShowInterAd([&](bool) { ++calls; }, "GoHome", c.popupBack);
        // The change is asked for in the same frame as the ad and must be done one frame later,
        // even with the interstitial on screen. A refused request never calls its handler, so a
        // caller that changed scenes from the handler would be stuck.
        Engine().Scenes().LoadScene("Next");
        Frames(1);
        EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Next") << c.name;
        EXPECT_EQ(Interstitials(), c.shows ? 1 : 0) << c.name;
        // When the ad shows, the handler has already run after one frame, seconds before the ad
        // closes.
        EXPECT_EQ(calls, c.shows ? 1 : 0) << c.name;
        engine_.reset();
        ads.requests.clear();
    }
}

TEST_F(AdPolicy, LoadFailuresRetryAfterGrowingDelaysAndASuccessRestarts) {
    for (int n = 1; n <= 8; ++n) {
        // The delay doubles and is capped: failure 5 waits 32 s, failure 6 waits 64 s, and failure
        // 7 would give 128 s but stays at 64 s.
        EXPECT_EQ(MaxAdsController::RetryDelaySeconds(n), std::min(64.0, std::pow(2.0, n))) << n;
    }
    ads.Settings().fill = 0.0;
    ads.Settings().latencySeconds = 0.1;
    Start();
    std::vector<double> requestTimes;
    size_t seen = 0;
    // Requests carry no time of their own, so each new one is stamped with the time of this call;
    // run after every frame, that is exact to a frame. The index seen keeps an entry from being
    // read twice.
    auto collect = [&] {
        for (; seen < ads.requests.size(); ++seen) {
            if (ads.requests[seen] == "load interstitial inter-unit") requestTimes.push_back(engine::Time::Now());
        }
    };
    // Eight requests have seven gaps: the delays add up to 190 s and the latencies to 0.7 s, which
    // fits within the 200 s limit.
    for (int i = 0; i < 60 * 200 && requestTimes.size() < 8; ++i) {
        Frames(1);
        collect();
    }
    ASSERT_EQ(requestTimes.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) {
        // Each gap is the load's latency, the hand-over and the delay.
        EXPECT_NEAR(requestTimes[i + 1] - requestTimes[i], 0.1 + expected[i], 0.1) << "after failure " << i + 1;
    }
    // One success sets the count back: the next failure waits 2 s again.
    ads.Settings().fill = 1.0;
    // The limit of 70 s is longer than the longest retry delay of 64 s.
    ASSERT_TRUE(Until([&] { return ads.IsInterstitialReady("inter-unit"); }, 70));
    EXPECT_EQ(AdsController::instance->admob->interstitialRetryAttempt, 0);
    ads.Settings().fill = 0.0;
    requestTimes.clear();
    AdsController::instance->admob->LoadInterstitial();
    collect();
    for (int i = 0; i < 60 * 5 && requestTimes.size() < 2; ++i) {
        Frames(1);
        collect();
    }
    ASSERT_EQ(requestTimes.size(), 2u);
    EXPECT_NEAR(requestTimes[1] - requestTimes[0], 0.1 + 2.0, 0.1);
    EXPECT_EQ(AdsController::instance->admob->interstitialRetryAttempt, 1);
}

TEST_F(AdPolicy, RewardedHandlerAnswersOnceWhateverOrderTheServiceReports) {
    using platform::sim::RewardOrder;
    using platform::sim::RewardOutcome;
    struct Case {
        const char* name;
        RewardOutcome outcome;
        RewardOrder order;
        int gap;
        bool closeEarly;
        bool expected;
    };
    // The first three cases must all answer true although the reward comes before, together with
    // or one frame after the close. The last two must answer false, the final one because the
    // player closes the ad after 1 s, before the reward is earned.
    for (const Case c : {Case{"reward and close in one frame", RewardOutcome::Complete, RewardOrder::Before, 0, false, true},
                         Case{"close first, same frame", RewardOutcome::Complete, RewardOrder::After, 0, false, true},
                         Case{"reward one frame after the close", RewardOutcome::Complete, RewardOrder::After, 1, false, true},
                         Case{"closed without the reward", RewardOutcome::Close, RewardOrder::Before, 0, false, false},
                         Case{"closed early by the player", RewardOutcome::Complete, RewardOrder::Before, 0, true, false}}) {
        testsupport::ResetProcessState();
        ads.Settings().reward = c.outcome;
        ads.Settings().rewardOrder = c.order;
        ads.Settings().rewardGapFrames = c.gap;
        auto& policy = Start();
        ASSERT_TRUE(Until([&] { return policy.IsRewardedVideoAvailable("EditRewardAds"); })) << c.name;
        // A list and not a single flag, so that a second answer shows up as a size of 2.
        std::vector<bool> results;
        int64_t answeredFrame = -1;
        policy.ShowRewardedVideo(
            [&](bool rewarded) {
                results.push_back(rewarded);
                answeredFrame = engine::Time::FrameCount();
            },
            [] { ADD_FAILURE() << "onClose is never called"; }, "EditRewardAds");
        if (c.closeEarly) {
            Seconds(1);
            ads.CloseCurrent();
        }
        int64_t closedFrame = -1;
        // Runs the full 8 s even after an answer has come, which leaves time for a wrong second
        // one to appear.
        for (int i = 0; i < 60 * 8; ++i) {
            Frames(1);
            if (closedFrame < 0 && !ads.IsShowing()) closedFrame = engine::Time::FrameCount();
        }
        ASSERT_EQ(results.size(), 1u) << c.name;
        EXPECT_EQ(results[0], c.expected) << c.name;
        // A refusal is held back for 4 frames after the close, longer than the one-frame gap of
        // the late reward case, so that reward can still turn the answer into true. The early
        // close is left out because the test makes it between frames, which blurs the frame it is
        // counted from.
        if (!c.expected && !c.closeEarly) {
            EXPECT_EQ(answeredFrame - closedFrame, 4) << c.name << ": 4 frames after the close";
        }
        EXPECT_FALSE(AdsController::rewardAdShowing);
        engine_.reset();
    }
}

TEST_F(AdPolicy, RewardedRequestWithNothingReadyAnywhereReturnsFalseAndCallsNothing) {
    ads.Settings().fill = 0.0;
    auto& policy = Start();
    Seconds(3);
    EXPECT_FALSE(policy.IsRewardedVideoAvailable("RewardClickCustom"));
    bool called = false;
    // Both wrappers are asked directly, past the policy's own availability check. A false return
    // must also mean that the handler was not kept for later, which the second of waiting below
    // confirms.
    EXPECT_FALSE(policy.admob->ShowRewardedVideo([&](bool) { called = true; }, "RewardClickCustom"));
    EXPECT_FALSE(AppOpenAdManager::Instance().ShowRewardedAd([&](bool) { called = true; }, "RewardClickCustom"))
        << "the second network's rewarded unit is empty";
    Seconds(1);
    EXPECT_FALSE(called);
}

TEST_F(AdPolicy, FirstStandardBannerLoadedDuringTheSplashStaysHidden) {
    auto& policy = Start();
    policy.HideBannerAd();  // as the splash does
    Seconds(3);
    // Checked first because a banner that never loaded would also be invisible and would let the
    // next line pass for the wrong reason.
    EXPECT_TRUE(ads.Banners().at("banner-unit").loaded);
    EXPECT_FALSE(ads.IsBannerVisible(AdFormat::Banner));
    // A later load does not show it by itself, even when a banner is wanted.
    AdsController::isCallShowBanner = true;
    policy.admob->Request_Banner2();
    Seconds(3);
    EXPECT_FALSE(ads.IsBannerVisible(AdFormat::Banner));
    policy.ShowBannerAd();
    EXPECT_TRUE(ads.IsBannerVisible(AdFormat::Banner));
}

TEST_F(AdPolicy, BannersAreNeverBothVisibleAndTheHomeScreenRenewsAtMostEveryTwelveSeconds) {
    auto& policy = Start();
    // The second network runs from 6 s; its first banner, loaded unwanted at about 9 s, holds the
    // renew window until about 21 s.
    Seconds(22);
    policy.ActiveResetBannerCollap();
    ASSERT_TRUE(Until([&] { return secondAds.IsBannerVisible(AdFormat::CollapsibleBanner); }, 3));
    // Taken once the renewed banner is up, so its own request is included. The return after 11 s
    // must leave this number as it is, and the one after 15 s must raise it by exactly one.
    const int requests = Count(secondAds.requests, "load collapsible collapsible-unit");
    policy.ShowBannerAd();
    Seconds(0.1);
    EXPECT_TRUE(ads.IsBannerVisible(AdFormat::Banner));
    EXPECT_FALSE(secondAds.IsBannerVisible(AdFormat::CollapsibleBanner));

    Seconds(9);  // 11 s after the renew: the same banner comes back
    policy.ActiveResetBannerCollap();
    Seconds(0.1);
    EXPECT_EQ(Count(secondAds.requests, "load collapsible collapsible-unit"), requests);
    EXPECT_TRUE(secondAds.IsBannerVisible(AdFormat::CollapsibleBanner));
    EXPECT_FALSE(ads.IsBannerVisible(AdFormat::Banner));

    Seconds(4);  // 15 s: a fresh request, which opens expanded again
    // Collapsing the old banner first means that an expanded one seen below can only be the newly
    // requested one.
    secondAds.CollapseBanner();
    policy.ActiveResetBannerCollap();
    EXPECT_EQ(Count(secondAds.requests, "load collapsible collapsible-unit"), requests + 1);
    ASSERT_TRUE(Until([&] { return secondAds.IsBannerVisible(AdFormat::CollapsibleBanner); }, 3));
    EXPECT_TRUE(secondAds.VisibleBanners().front().expanded);
    // One live view means that the replaced banner was destroyed and not just hidden.
    EXPECT_EQ(secondAds.LiveBannerViews(), 1);
}

TEST_F(AdPolicy, ACollapsibleBannerLoadedWhileUnwantedIsOnScreenForOneSecond) {
    Start();
    // The network starts at 6 s and hides the banner; its first request goes out 2 s later.
    double shownAt = -1;
    double hiddenAt = -1;
    // The request goes out at about 8 s and the banner is up at about 9 s, so 14 s cover both
    // showing and hiding. Only the first time of each is kept. If the banner were never hidden,
    // hiddenAt would stay at -1 and the difference would fail the check.
    for (int i = 0; i < 60 * 14; ++i) {
        Frames(1);
        const bool visible = secondAds.IsBannerVisible(AdFormat::CollapsibleBanner);
        if (visible && shownAt < 0) shownAt = engine::Time::Now();
        if (!visible && shownAt >= 0 && hiddenAt < 0) hiddenAt = engine::Time::Now();
    }
    ASSERT_GE(shownAt, 0);
    EXPECT_NEAR(hiddenAt - shownAt, 1.0, 0.1);
}

TEST_F(AdPolicy, CollapsibleRequestsAreGuardedForSixSecondsRetriedAfterFiveAndFresh) {
    // A silent request neither loads nor fails, so only the passing of time can lift the guard.
    secondAds.Settings().bannerSilent = true;
    Start();
    Seconds(9);
    auto& second = AppOpenAdManager::Instance();
    ASSERT_EQ(Count(secondAds.requests, "load collapsible collapsible-unit"), 1);
    second.LoadBannerAd();
    EXPECT_EQ(Count(secondAds.requests, "load collapsible collapsible-unit"), 1) << "in progress";
    // The first request went out at about 8 s and it is now 9 s. After 5.5 s it is 14.5 s, past
    // the end of the 6 s guard at about 14 s.
    Seconds(5.5);  // 6 s after the unanswered request the guard is off
    second.LoadBannerAd();
    EXPECT_EQ(Count(secondAds.requests, "load collapsible collapsible-unit"), 2);

    secondAds.Settings().bannerSilent = false;
    secondAds.Settings().secondFill = 0.0;
    // The request just made at 14.5 s was sent while the network was silent, so its guard has to
    // run out as well before the next call gets through.
    Seconds(7);
    second.LoadBannerAd();
    const int before = Count(secondAds.requests, "load collapsible collapsible-unit");
    Seconds(1.2);  // the failure arrives
    EXPECT_EQ(Count(secondAds.requests, "load collapsible collapsible-unit"), before);
    // The failure came within the last 1.2 s, so a retry 5 s after it falls inside this wait.
    Seconds(5);
    EXPECT_EQ(Count(secondAds.requests, "load collapsible collapsible-unit"), before + 1) << "a failure retries in 5 s";

    ASSERT_GE(secondAds.bannerRequests.size(), 2u);
    std::set<std::string> ids;
    for (const auto& request : secondAds.bannerRequests) {
        EXPECT_EQ(request.extras.at("collapsible"), "bottom");
        const std::string& id = request.extras.at("collapsible_request_id");
        // The identifier has the usual text form of a UUID: 36 characters with hyphens at 8, 13,
        // 18 and 23. The size is asserted first because the next line indexes into the string.
        ASSERT_EQ(id.size(), 36u);
        for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), secondAds.bannerRequests.size()) << "a fresh identifier per request";
}

TEST_F(AdPolicy, AppOpenFirstOpenChanceEndsAtTheTenSecondMark) {
    struct Case {
        double latency;
        bool showsByItself;
    };
    // The network starts at 6 s, so a latency of 3 s loads the ad at 9 s, inside the 10 s mark,
    // and 5 s loads it at 11 s, too late to show by itself.
    for (const Case c : {Case{3.0, true}, Case{5.0, false}}) {
        testsupport::ResetProcessState();
        secondAds.Settings().latencySeconds = c.latency;
        Start();
        Seconds(16);
        EXPECT_EQ(AppOpenShows(), c.showsByItself ? 1 : 0) << "loaded at " << 6 + c.latency << " s";
        // True in both cases: the first-open chance is used up whether or not an ad was shown.
        EXPECT_TRUE(AppOpenAdManager::Instance().showFirstOpen);
        if (!c.showsByItself) {
            Background();
            Seconds(0.2);
            EXPECT_EQ(AppOpenShows(), 1) << "the next return shows it";
        }
        engine_.reset();
        secondAds.requests.clear();
    }
}

TEST_F(AdPolicy, ReturnFromAnInterstitialShowsNoAppOpenAdAndTheNextReturnDoes) {
    auto& policy = Start();
    Seconds(12);
    ASSERT_EQ(AppOpenShows(), 1) << "the first-open ad";
    // A second ad must be loaded before the first return; otherwise that return would show nothing
    // simply because there was nothing to show.
    ASSERT_TRUE(Until([&] { return AppOpenAdManager::Instance().IsAdAvailable() && !secondAds.IsShowing(); }));
    Seconds(1.5);
    policy.ShowInterAd(nullptr, "GoHome", false);
    ASSERT_EQ(Interstitials(), 1);
    ASSERT_TRUE(Until([&] { return !ads.IsShowing(); }));
    Background();
    EXPECT_EQ(AppOpenShows(), 1);
    // The return after the interstitial uses up its exemption: the flag is true again, so the next
    // return may show an ad.
    EXPECT_TRUE(Config::showInterOnPause);
    Background();
    EXPECT_EQ(AppOpenShows(), 2);
    EXPECT_TRUE(HasLine("I Displayed app open ad"));
    ASSERT_TRUE(Until([&] { return !secondAds.IsShowing(); }));
    Seconds(0.2);
    EXPECT_TRUE(HasLine("I Closed app open ad"));
    EXPECT_TRUE(HasLine("I Recorded ad impression"));
    EXPECT_TRUE(HasLine("I Received paid event. (currency: USD, value: 2000"));
}

TEST_F(AdPolicy, AReturnFiveHoursAfterTheLoadRequestsAFreshAdAndShowsNothing) {
    secondAds.Settings().latencySeconds = 5.0;  // after the first-open chance
    Start();
    Seconds(16);
    // Loaded at about 11 s, the ad missed the first-open chance and is still held. Without one in
    // hand, the return would show nothing whatever its age.
    ASSERT_TRUE(AppOpenAdManager::Instance().ad);
    const int loads = Count(secondAds.requests, "load appopen aoa-unit");
    // Moves only the device clock and steps no frames, so the ad ages by five hours while engine
    // time stands still and no frame-driven timer fires.
    clock.now += 5 * 3600;
    Background();
    EXPECT_EQ(AppOpenShows(), 0);
    EXPECT_EQ(Count(secondAds.requests, "load appopen aoa-unit"), loads + 1);
}

TEST_F(AdPolicy, ThreeFailedAppOpenLoadsLogTheirTiersAndStop) {
    secondAds.Settings().secondFill = 0.0;
    Start();
    Seconds(20);
    for (int tier = 1; tier <= 3; ++tier) {
        EXPECT_TRUE(HasLine("I Start request Open App Ads Tier " + std::to_string(tier))) << tier;
        EXPECT_TRUE(HasLine("I Failed to load the ad. (reason: No fill.), tier " + std::to_string(tier))) << tier;
    }
    // Exactly three requests in 20 s: the tiers are tried in turn on the same unit and no fourth
    // load follows. The index is back at 1 afterwards.
    EXPECT_EQ(Count(secondAds.requests, "load appopen aoa-unit"), 3);
    EXPECT_EQ(AppOpenAdManager::Instance().tierIndex, 1);
    EXPECT_TRUE(HasLine("E interstitial ad failed to load an ad with error : No fill."));
}

TEST_F(AdPolicy, TheConsentStepHoldsTheGameStillAndRestoresTheTimeScaleOnEveryPath) {
    using platform::sim::ConsentOutcome;
    struct Case {
        ConsentOutcome consent;
        bool starts;
    };
    for (const Case c : {Case{ConsentOutcome::Required, true}, Case{ConsentOutcome::Error, false},
                         Case{ConsentOutcome::FormError, false}, Case{ConsentOutcome::Denied, false}}) {
        testsupport::ResetProcessState();
        Config::ENABLE_GMA_FLAG_GDPR = true;
        secondAds.Settings().consent = c.consent;
        auto& policy = Start();
        // An unusual scale tells putting the old value back apart from simply setting 1.
        engine::Time::SetTimeScale(0.75f);
        policy.ActiveFetchFirebaseDone();
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        // Frames still pass while the time scale is 0, so the consent step must not depend on
        // scaled time to finish, or the game would stay frozen.
        Seconds(5);
        EXPECT_EQ(engine::Time::TimeScale(), 0.75f) << static_cast<int>(c.consent);
        EXPECT_EQ(AppOpenAdManager::inited, c.starts) << static_cast<int>(c.consent);
        engine::Time::SetTimeScale(1.0f);
        engine_.reset();
    }
}

TEST_F(AdPolicy, ThreadedCallbacksReachTheGameOnTheMainThread) {
    ads.Settings().threaded = true;
    secondAds.Settings().threaded = true;
    auto& policy = Start();
    const auto mainThread = std::this_thread::get_id();
    // The worker hands over whenever it runs: step frames, giving it a moment, until done.
    auto until = [&](auto condition) {
        for (int i = 0; i < 60 * 40 && !condition(); ++i) {
            Frames(1);
            // The worker runs on real time while frames are simulated and pass far faster. Without
            // the pause, all 2400 frames could be over before the worker had delivered anything.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    };
    ASSERT_TRUE(until([&] { return AppOpenAdManager::inited && policy.IsRewardedVideoAvailable("PlayAgainNewMode"); }));
    // Shows that callbacks really came through the worker; if they had not, the thread check below
    // would prove nothing.
    EXPECT_GT(ads.workerDeliveries.load(), 0);
    EXPECT_GT(secondAds.workerDeliveries.load(), 0);
    std::vector<bool> results;
    std::thread::id answeredOn;
    policy.ShowRewardedVideo(
        [&](bool rewarded) {
            results.push_back(rewarded);
            answeredOn = std::this_thread::get_id();
        },
        nullptr, "PlayAgainNewMode");
    ASSERT_TRUE(until([&] { return !results.empty() && !AdsController::rewardAdShowing; }));
    for (int i = 0; i < 120; ++i) {  // two more seconds: nothing else may answer
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]);
    EXPECT_EQ(answeredOn, mainThread);
    // As the app does: no callback may come from the worker while the game is torn down.
    ads.StopDelivery();
    secondAds.StopDelivery();
}

TEST_F(AdPolicy, AnHourOfPlayWithRandomFaultsAnswersEveryHandlerAtMostOnceAndLeavesNothingOnScreen) {
    // The fixed seed makes the hour repeatable. The minimum counts at the end depend on this
    // sequence, so adding or removing a draw changes the whole run and may call for new bounds.
    engine::Random::Seed(20261225);
    auto& policy = Start();
    std::vector<int> answers;
    int scenesChanged = 0;
    for (int second = 0; second < 3600; ++second) {
        // The roll picks at most one action for the second. Rolls of 64 and above do nothing,
        // which gives ads time to play to their end. Changed settings stay in force until a later
        // roll changes them again.
        const int roll = engine::Random::Range(0, 100);
        if (roll < 8) {
            // Dividing by 2.0 keeps the fraction: a draw of 1 gives a fill of 0.5, where integer
            // division would give 0.
            ads.Settings().fill = engine::Random::Range(0, 3) / 2.0;
            secondAds.Settings().fill = engine::Random::Range(0, 3) / 2.0;
        } else if (roll < 12) {
            ads.Settings().displayFails = !ads.Settings().displayFails;
            secondAds.Settings().bannerSilent = engine::Random::Range(0, 4) == 0;
        } else if (roll < 16) {
            ads.Settings().rewardOrder = engine::Random::Range(0, 2) ? platform::sim::RewardOrder::After
                                                                     : platform::sim::RewardOrder::Before;
            ads.Settings().rewardGapFrames = engine::Random::Range(0, 2);
            ads.Settings().reward = engine::Random::Range(0, 3) ? platform::sim::RewardOutcome::Complete
                                                                : platform::sim::RewardOutcome::Close;
        } else if (roll < 30) {
            policy.ShowInterAd(nullptr, engine::Random::Range(0, 2) ? "GoHome" : "ReplayTopic", false);
            // Always picks the scene that is not active, so the name check below cannot pass on
            // the old scene.
            const std::string next = Engine().Scenes().ActiveSceneName() == "Next" ? "Other" : "Next";
            Engine().Scenes().LoadScene(next);
            Frames(1);
            EXPECT_EQ(Engine().Scenes().ActiveSceneName(), next) << "the change waits for nothing";
            ++scenesChanged;
        } else if (roll < 40) {
            if (policy.IsRewardedVideoAvailable("EditRewardAds")) {
                const size_t slot = answers.size();
                answers.push_back(0);
                // The handler captures the list and its slot number, not a reference to the
                // element, because a later push_back may move the elements while an ad is still
                // open.
                policy.ShowRewardedVideo([&answers, slot](bool) { ++answers[slot]; }, nullptr, "EditRewardAds");
            }
        } else if (roll < 48) {
            policy.ShowBannerAd();
        } else if (roll < 56) {
            policy.ActiveResetBannerCollap();
        } else if (roll < 60) {
            Focus(false);
            Seconds(engine::Random::Range(0, 3));
            Focus(true);
        } else if (roll < 64) {
            ads.CloseCurrent();
            secondAds.CloseCurrent();
        }
        // Both being visible is an error only when both are also wanted, since a collapsible
        // banner that loads unwanted may be on screen for its one second.
        EXPECT_FALSE(ads.IsBannerVisible(AdFormat::Banner) && secondAds.IsBannerVisible(AdFormat::CollapsibleBanner) &&
                     AdsController::isCallShowBanner && AppOpenAdManager::isActiveBannerCollap)
            << "both banners wanted at " << second;
        Seconds(1);
    }
    // Let the last ads end by themselves.
    ads.Settings().displayFails = false;
    Seconds(30);
    EXPECT_GT(answers.size(), 20u);
    // No answer at all is accepted here, as the displays fail at random; a second answer is not.
    for (size_t i = 0; i < answers.size(); ++i) EXPECT_LE(answers[i], 1) << "handler " << i;
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(secondAds.IsShowing());
    EXPECT_FALSE(AdsController::interAdShowing);
    EXPECT_FALSE(AdsController::rewardAdShowing);
    // These lower bounds make sure the hour was a real trial: with hardly any scene changes or
    // ads, the checks above would pass without testing much.
    EXPECT_GT(scenesChanged, 100);
    EXPECT_GT(Interstitials() + Count(ads.requests, "show interstitial ReplayTopic"), 20) << "the faults left ads to show";
    EXPECT_GT(AppOpenShows(), 5);
    EXPECT_GT(engine::Time::Now(), 3600.0);
}
