/*
 * Launches the app's real scenes and checks that the ad start-up waits for the player's answer in
 * the consent popup. A test launches, looks for the popup among all scene roots, taps one of its
 * buttons, and then reads the result from the log lines, the settings and the request lists of the
 * simulated networks. A second start destroys the engine and resets the process state but keeps
 * the fixture's storage, so the stored answer is what carries over. The last test makes no launch
 * and puts the controller alone in a bare scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Time.h"
#include "game/Game.h"
#include "game/ads/AdsController.h"
#include "game/services/ConfigIdsAds.h"
#include "game/ads/PopupGDPR.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::ads::AdsController;
using game::ads::PopupGDPR;

namespace {

class AdStart : public testsupport::GameFixture {
protected:
    AdStart() {
        testsupport::ResetProcessState();
        WriteDeployment();
    }
    void WriteDeployment() {
        WriteAsset("content/Word.json", R"([{"topic":"Animals","word":["Cat"],"description":"d"}])");
        WriteAsset("config/deployment.json",
                   R"({"ads":{"MaxSdkKey":"key","InterstitialAdUnitId":"inter-unit","RewardedAdUnitId":"rewarded-unit"},
                       "site":{"makerSite":"https://tobrelin.game"}})");
    }
    /// Starts the app's real scenes, as a launch does.
    void Launch() {
        StartEngine();
        game::Game::RegisterScenes(Engine().Scenes());
        Engine().Scenes().LoadScene(game::Game::FirstScene());
        Frames(3);
    }
    /// The launch after this one: the app exits (its store is written) and starts in a fresh process.
    void Relaunch() {
        engine_.reset();
        testsupport::ResetProcessState();
        // The log and the request list belong to the fixture and outlive the engine. Emptied here,
        // they make InitStarts and AdsRequested speak of the new launch only; otherwise a first
        // start answered before the relaunch would count as 2.
        log.lines.clear();
        ads.requests.clear();
        Launch();
    }
    /// The consent popup wherever it lives (a root of its own kept across scenes).
    engine::Node* Popup() {
        std::vector<engine::Node*> roots;
        Engine().Scenes().CollectRoots(roots);
        for (engine::Node* root : roots) {
            if (engine::Node* found = root->FindDeep("popupGDPR")) return found;
        }
        return nullptr;
    }
    bool PopupShown() {
        // A popup that is gone and one that is merely inactive both count as not shown.
        engine::Node* popup = Popup();
        return popup && popup->ActiveInHierarchy();
    }
    int InitStarts() const { return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), "I InitStart")); }
    bool Requested(const std::string& request) const {
        return std::find(ads.requests.begin(), ads.requests.end(), request) != ads.requests.end();
    }
    void AnswerFirstStart(const char* button, int stored);
    bool AdsRequested() const { return Requested("load interstitial inter-unit") && Requested("load rewarded rewarded-unit"); }
};

}  // namespace

/// A first start answered with button after the popup stood unanswered for 30 s over the splash
/// and then the home screen.
void AdStart::AnswerFirstStart(const char* button, int stored) {
    Launch();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(settings->GetInt("showGDPR"), 1);
    EXPECT_EQ(storage.files["settings.json"].find("showGDPR"), std::string::npos) << "not flushed by itself";

    Seconds(30);
    ASSERT_EQ(Engine().Scenes().ActiveSceneName(), "HomeScene");
    ASSERT_TRUE(PopupShown()) << "it survives the switch to the home scene";
    // The popup's root must sort strictly between the home scene's root and 1000, or the home
    // screen would cover it after the switch.
    EXPECT_GT(Popup()->Root().sortingOrder, Engine().Scenes().ActiveRoot()->sortingOrder);
    EXPECT_LT(Popup()->Root().sortingOrder, 1000) << "below the ad overlay";
    EXPECT_EQ(InitStarts(), 0);
    EXPECT_FALSE(Requested("load interstitial inter-unit")) << "the ad start-up waits for the answer";

    Tap(*Popup()->FindDeep(button));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(settings->GetInt(PopupGDPR::CONSENT_KEY), stored);
    EXPECT_EQ(InitStarts(), 1);
    EXPECT_TRUE(AdsRequested());
}

TEST_F(AdStart, FirstStartAgreeingStoresOneAndStartsTheAds) { AnswerFirstStart("btnAgree", PopupGDPR::AGREED); }

TEST_F(AdStart, FirstStartDecliningStoresTwoAndStartsTheAds) { AnswerFirstStart("btnNoAgree", PopupGDPR::DECLINED); }

TEST_F(AdStart, LaterStartsSkipThePopupAndStartTheAdsAtOnce) {
    Launch();
    ASSERT_TRUE(PopupShown());
    Seconds(0.5);
    Tap(*Popup()->FindDeep("btnAgree"));

    Relaunch();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(InitStarts(), 1);
    EXPECT_TRUE(AdsRequested());
}

TEST_F(AdStart, QuittingWithoutAnAnswerShowsThePopupAgainAtTheNextStart) {
    Launch();
    ASSERT_TRUE(PopupShown());
    // "showGDPR" is already 1 at this second start and the popup still comes up, so what decides
    // is the missing consent key, not that flag.
    Relaunch();  // the exit writes "showGDPR" with the rest of the store, but no answer
    EXPECT_EQ(settings->GetInt("showGDPR"), 1);
    EXPECT_FALSE(settings->HasKey(PopupGDPR::CONSENT_KEY));
    EXPECT_TRUE(PopupShown()) << "no ads start without an answer";
    EXPECT_EQ(InitStarts(), 0);
    Seconds(0.5);
    Tap(*Popup()->FindDeep("btnNoAgree"));
    EXPECT_EQ(InitStarts(), 1);
}

TEST_F(AdStart, AConsentAnsweredThirtySecondsInShiftsTheWholeAdStartUp) {
    Launch();
    Seconds(30);
    EXPECT_FALSE(Requested("initialize"));
    Tap(*Popup()->FindDeep("btnAgree"));
    const double answeredAt = engine::Time::Now();
    EXPECT_TRUE(Requested("initialize")) << "the mediation set-up at once";
    // The second network starts 6 s later, not 6 s after the launch.
    while (std::find(secondAds.requests.begin(), secondAds.requests.end(), "initialize") == secondAds.requests.end() &&
           engine::Time::Now() < answeredAt + 20) {
        // Single frames give the start time to within a frame. If the second network never starts,
        // the loop gives up after 20 s and the check for 6.0 s, give or take 0.1, fails.
        Frames(1);
    }
    EXPECT_NEAR(engine::Time::Now() - answeredAt, 6.0, 0.1);
    // The notification holder was shown two frames after the answer: the plan exists.
    EXPECT_EQ(notifications.cancelAllCount, 1);
    EXPECT_GE(notifications.scheduled.size(), 18u);
}

TEST_F(AdStart, WithoutAConsentPopupTheAdsStartAtOnceEvenOnAFirstStart) {
    // The unit ids are set by hand because this test does not go through Launch and its scenes.
    // AdsRequested looks for exactly these two names.
    game::services::ConfigIdsAds::InterstitialAdUnitId = "inter-unit";
    game::services::ConfigIdsAds::RewardedAdUnitId = "rewarded-unit";
    StartEngine();
    LoadScene("S", [](engine::Node& root) { root.CreateChild("AdsController").AddComponent<AdsController>(); });
    Frames(1);
    EXPECT_EQ(InitStarts(), 1);
    EXPECT_TRUE(AdsRequested());
    // The missing key shows that no popup was involved, not that one was answered very quickly.
    EXPECT_FALSE(settings->HasKey("showGDPR"));
}
