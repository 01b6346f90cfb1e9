// The rating prompt: showing (time stamp, stars, growing card), stars, Submit with the in-app review
// or the store page, at most one review per popup, Later.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/content/DataUseInGame.h"
#include "game/content/GameDataJson.h"
#include "game/widgets/JustButton.h"
#include "game/services/Config.h"
#include "game/services/ConfigIdsAds.h"
#include "game/shell/RatePopup.h"
#include "support/GameFixture.h"
#include "support/ProcessState.h"

namespace {

using game::content::DataUseInGame;
using game::content::GameData;
using game::services::Config;
using game::services::ConfigIdsAds;
using game::shell::RatePopup;

constexpr const char* PACKAGE = "org.example.tobrelin";

// Builds the popup in a scene of its own and drives it by taps and frames. Results are read from
// three places: the widgets, the record in the settings store, and the review and device fakes.
class RatePopupTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        // The package id is static and outlives the test, so the old value is kept here and put
        // back in TearDown.
        savedPackage_ = ConfigIdsAds::packageId;
        ConfigIdsAds::packageId = PACKAGE;
        StartEngine();
        // The popup belongs to this scene, so the pointer taken here is valid only while the scene
        // is loaded.
        LoadScene("HomeScene", [this](engine::Node& root) {
            root.AddComponent<engine::ui::CanvasScaler>();
            popup = &RatePopup::Build(root);
        });
    }
    void TearDown() override {
        // The engine goes first, so the components are gone before the package id changes back.
        // After this call popup must not be used.
        GameFixture::TearDown();
        ConfigIdsAds::packageId = savedPackage_;
    }

    /// What HomeController.ShowRate does: make the popup visible, then Show.
    void Open() {
        popup->GetNode().SetActive(true);
        popup->Show();
    }
    void OpenAndSettle() {
        Open();
        // 36 frames outlast the growing of the card, so later taps are aimed at buttons of their
        // final size.
        Seconds(0.6);
    }
    engine::Node& Star(int i) const { return popup->listButtonStar.at(static_cast<size_t>(i))->GetNode(); }
    /// "1" for a lit star, "0" for an unlit one, from the first star.
    std::string StarPattern() const {
        std::string pattern;
        for (auto* star : popup->listButtonStar) {
            const std::string& sprite = star->img()->sprite;
            // An unexpected sprite gives "?", which matches no expected pattern, so it can't pass
            // for an unlit star.
            pattern += sprite == "images/star_full" ? "1" : sprite == "images/star_empty" ? "0" : "?";
        }
        return pattern;
    }
    /// The saved record as stored in the settings.
    GameData Stored() const {
        GameData data;
        // Reads the settings store and not the record in memory, so a change that was never saved
        // shows up. With no saved record the empty object leaves the defaults of GameData.
        game::content::FromJson(game::content::Json::parse(settings->GetString(DataUseInGame::GAMEDATA_KEY, "{}")),
                                data);
        return data;
    }
    bool Visible() const { return popup->GetNode().ActiveInHierarchy(); }

    RatePopup* popup = nullptr;

private:
    std::string savedPackage_;
};

TEST_F(RatePopupTest, BuildsHiddenWithFiveStarsAndButtons) {
    EXPECT_FALSE(popup->GetNode().ActiveSelf());
    EXPECT_EQ(popup->GetNode().Name(), "ratePopup");
    ASSERT_EQ(popup->listButtonStar.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Star(i).Name(), "listButtonStar_" + std::to_string(i));
    ASSERT_NE(popup->centerPopup, nullptr);
    EXPECT_EQ(popup->centerPopup->Name(), "centerPopup");
    EXPECT_EQ(popup->btnSubmit->GetNode().Name(), "btnSubmit");
    EXPECT_EQ(popup->btnLater->GetNode().Name(), "btnLater");
    EXPECT_FALSE(popup->isShowRate);
    EXPECT_EQ(popup->currentStar, 0);
}

TEST_F(RatePopupTest, ShowStampsLocalTimeAndSavesAndGrowsTheCard) {
    clock.utcOffsetHours = 7;
    clock.now = 1767225600 + 5 * 60 + 9;  // 2026-01-01 00:05:09 UTC, 07:05:09 at UTC+7
    Open();
    EXPECT_EQ(DataUseInGame::Data().rateTime, "2026-01-01 07:05:09");
    EXPECT_EQ(Stored().rateTime, "2026-01-01 07:05:09");
    EXPECT_EQ(StarPattern(), "00000");

    // The scale must be zero right after Show, before any frame has run, or the card would flash
    // at full size.
    EXPECT_EQ(popup->centerPopup->LocalScale().x, 0.0f);
    // The frames add up: 8 are about 0.13 s, 7 more reach 0.25 s, and the 18 frames of the last
    // wait end at 0.55 s, when the card rests at scale 1.
    Frames(8);
    const float growing = popup->centerPopup->LocalScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.1f);
    Frames(7);  // 0.25 s after the showing: the top of the pulse
    EXPECT_NEAR(popup->centerPopup->LocalScale().x, 1.1f, 0.01f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(popup->centerPopup->LocalScale().x, 1.0f);
    EXPECT_TRUE(popup->centerPopup->ActiveInHierarchy());
}

TEST_F(RatePopupTest, EveryShowingOverwritesTheTimeAndClearsTheStars) {
    OpenAndSettle();
    Tap(Star(3));
    EXPECT_EQ(StarPattern(), "11110");
    Tap(popup->btnLater->GetNode());
    Seconds(0.4);

    // SetLocal leaves the seconds at zero, hence the ":00" in the expected stamp.
    clock.SetLocal(2026, 7, 30, 21, 45);
    OpenAndSettle();
    EXPECT_EQ(Stored().rateTime, "2026-07-30 21:45:00");
    EXPECT_EQ(StarPattern(), "00000");
}

TEST_F(RatePopupTest, TappedStarLightsItselfAndThoseBeforeIt) {
    OpenAndSettle();
    struct Case {
        int star;
        const char* pattern;
    };
    // Going down again dims the stars after the new one.
    for (const Case& c : {Case{0, "10000"}, Case{4, "11111"}, Case{1, "11000"}, Case{2, "11100"}}) {
        SCOPED_TRACE(c.star);
        Tap(Star(c.star));
        EXPECT_EQ(StarPattern(), c.pattern);
        // The value is an index from zero, so a tap on the first star gives 0, the same as before
        // any tap.
        EXPECT_EQ(popup->currentStar, c.star);
    }
}

// One answer of the review service and what must follow: succeed is given to the fake, storedRate
// is the value expected in the settings, and opened lists the addresses the device was asked to
// open.
struct ReviewCase {
    const char* name;
    bool succeed;
    int storedRate;
    std::vector<std::string> opened;
};

class RatePopupReview : public RatePopupTest, public ::testing::WithParamInterface<ReviewCase> {};

// Submit without a star first: it goes the same way as after one.
TEST_P(RatePopupReview, SubmitReviewsThenClosesOrFallsBackToTheStorePage) {
    const ReviewCase& c = GetParam();
    review.succeed = c.succeed;
    OpenAndSettle();
    Tap(popup->btnSubmit->GetNode());

    // These checks come before the wait and are the same for both answers. The record is marked as
    // rated by the submit itself, even if the review then fails; only KEY_RATE depends on the
    // answer.
    EXPECT_EQ(review.requestCount, 1);
    EXPECT_TRUE(popup->isShowRate);
    EXPECT_TRUE(Stored().isRated);
    EXPECT_FALSE(Config::showInterOnPause);
    Seconds(0.4);
    EXPECT_EQ(settings->GetInt(Config::KEY_RATE, 0), c.storedRate);
    EXPECT_EQ(device.opened, c.opened);
    EXPECT_FALSE(Visible());
    if (c.storedRate == 1) {
        EXPECT_NE(storage.files["settings.json"].find("\"rate\""), std::string::npos);  // flushed
    }
}

// On success the rate is stored and no page opens. On failure the rate stays 0 and the store page
// of the package is opened once.
INSTANTIATE_TEST_SUITE_P(
    RatePopupOutcomes, RatePopupReview,
    ::testing::Values(ReviewCase{"Launched", true, 1, {}},
                      ReviewCase{"Failed", false, 0, {std::string("market://details?id=") + PACKAGE}}),
    [](const ::testing::TestParamInfo<ReviewCase>& info) { return std::string(info.param.name); });

TEST_F(RatePopupTest, ReviewAnswerArrivingAfterThePopupHidIsStillHandled) {
    OpenAndSettle();
    Tap(popup->btnSubmit->GetNode());  // the review is requested; the answer waits for a tick
    // Frames without the review service ticking: the store takes longer than the close.
    for (int i = 0; i < 30; ++i) Engine().Frame(FRAME_SECONDS, false);
    // The 30 frames above are 0.5 s, enough for the close to finish, so the answer reaches a popup
    // that is already inactive.
    ASSERT_FALSE(Visible());
    // Frames ticks the review service again, which delivers the answer.
    Frames(2);
    EXPECT_EQ(settings->GetInt(Config::KEY_RATE, 0), 1);
}

TEST_F(RatePopupTest, OnlyOneReviewPerPopupAndStarsStayLocked) {
    // A failed review is the harder case: it must not allow a second request either.
    review.succeed = false;
    OpenAndSettle();
    Tap(Star(1));
    Tap(popup->btnSubmit->GetNode());
    Seconds(0.4);
    ASSERT_EQ(review.requestCount, 1);

    // Opened again from the settings in the same home scene.
    OpenAndSettle();
    Tap(Star(4));
    EXPECT_EQ(StarPattern(), "00000");  // stars ignore taps after a submit
    // Showing again clears the lit stars but not this index, so it still holds the star tapped
    // before the first submit.
    EXPECT_EQ(popup->currentStar, 1);
    // The second Submit only closes the popup.
    Tap(popup->btnSubmit->GetNode());
    Seconds(0.4);
    EXPECT_EQ(review.requestCount, 1);
    EXPECT_EQ(device.opened.size(), 1u);  // the fallback belongs to the one review
    EXPECT_FALSE(Visible());
}

TEST_F(RatePopupTest, LaterShrinksAndHidesWithoutRating) {
    OpenAndSettle();
    // A star is chosen first to prove that a choice without Submit counts as no rating.
    Tap(Star(4));
    Tap(popup->btnLater->GetNode());
    // About 0.1 s into the close the card is smaller but the popup is still active; it hides only
    // when the shrinking is over.
    Frames(6);
    EXPECT_TRUE(Visible());
    const float shrinking = popup->centerPopup->LocalScale().x;
    EXPECT_GT(shrinking, 0.0f);
    EXPECT_LT(shrinking, 1.0f);
    Seconds(0.3);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(review.requestCount, 0);
    EXPECT_FALSE(DataUseInGame::Data().isRated);
    EXPECT_EQ(settings->GetInt(Config::KEY_RATE, 0), 0);
    EXPECT_TRUE(device.opened.empty());
    EXPECT_TRUE(Config::showInterOnPause);
}

TEST_F(RatePopupTest, ShowingDuringTheCloseKeepsThePopupOpen) {
    OpenAndSettle();
    Tap(popup->btnLater->GetNode());
    // The popup is shown again while the close is still running. The 48 frames that follow outlast
    // both animations, so a hide left over from the close would be caught.
    Frames(3);
    Open();
    Seconds(0.8);
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(popup->centerPopup->LocalScale().x, 1.0f);
}

TEST_F(RatePopupTest, ShowLaterGrowsTheLaterButtonFromZero) {
    OpenAndSettle();
    popup->ShowLater();
    // The zero scale is set by the call itself, before a frame runs.
    EXPECT_EQ(popup->btnLater->GetNode().LocalScale().x, 0.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(popup->btnLater->GetNode().LocalScale().x, 1.0f);
}

}  // namespace
