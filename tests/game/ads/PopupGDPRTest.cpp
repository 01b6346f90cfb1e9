#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/services/ConfigIdsAds.h"
#include "game/ads/PopupGDPR.h"
#include "game/widgets/TextLinkHandler.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

using game::ads::AdsController;
using game::ads::PopupGDPR;

namespace {

class Consent : public testsupport::GameFixture {
protected:
    Consent() {
        testsupport::ResetProcessState();
        game::services::ConfigIdsAds::makerSite = "https://tobrelin.game";
    }
    ~Consent() override { game::services::ConfigIdsAds::makerSite.clear(); }

    /// A scene with the popup and an ad controller that does not know it: the test shows and wires
    /// the popup itself, as the ad start-up would.
    PopupGDPR& Start(bool setUp) {
        StartEngine();
        PopupGDPR* built = nullptr;
        LoadScene("S", [&](engine::Node& root) {
            root.CreateChild("AdsController").AddComponent<AdsController>();
            built = &PopupGDPR::Build(root);
        });
        Frames(1);  // the controller's own start-up ran (no popup known to it)
        log.lines.clear();
        built->GetNode().SetActive(true);
        if (setUp) built->SetUp();
        Seconds(0.3);  // grown
        return *built;
    }
    int InitStarts() const { return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), "I InitStart")); }
};

}  // namespace

TEST_F(Consent, EitherAnswerIsStoredAndFlushedHidesThePopupAndStartsTheAds) {
    struct Case {
        const char* button;
        int stored;
    };
    for (const Case c : {Case{"btnAgree", PopupGDPR::AGREED}, Case{"btnNoAgree", PopupGDPR::DECLINED}}) {
        storage.files.clear();
        PopupGDPR& popup = Start(true);
        Tap(*popup.nCenter->FindChild(c.button));
        EXPECT_EQ(settings->GetInt(PopupGDPR::CONSENT_KEY), c.stored) << c.button;
        EXPECT_NE(storage.files["settings.json"].find(std::string("\"ads_consent\":") + std::to_string(c.stored)),
                  std::string::npos)
            << storage.files["settings.json"];
        EXPECT_FALSE(popup.GetNode().ActiveSelf()) << c.button;
        EXPECT_EQ(InitStarts(), 1) << c.button;
        engine_.reset();
    }
}

TEST_F(Consent, ButtonsAnswerOnlyOnceWiredAndOnceHoweverOftenTheyAreWired) {
    PopupGDPR& popup = Start(false);
    Tap(popup.btnAgree->GetNode());
    EXPECT_FALSE(settings->HasKey(PopupGDPR::CONSENT_KEY));
    EXPECT_TRUE(popup.GetNode().ActiveSelf());
    popup.SetUp();
    popup.SetUp();
    Tap(popup.btnNoAgree->GetNode());
    EXPECT_EQ(settings->GetInt(PopupGDPR::CONSENT_KEY), PopupGDPR::DECLINED);
    EXPECT_EQ(InitStarts(), 1);
}

TEST_F(Consent, ThePrivacyLineOpensThePrivacyPageAndTheTextBesideItDoesNot) {
    PopupGDPR& popup = Start(true);
    ASSERT_NE(popup.txtPolicy, nullptr);
    Tap(popup.txtPolicy->GetNode());
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://tobrelin.game/privacy.txt"});
    Tap(*popup.nCenter->FindChild("txtConsent"));
    EXPECT_EQ(device.opened.size(), 1u);
    EXPECT_TRUE(popup.GetNode().ActiveSelf()) << "reading the policy is not an answer";
}
