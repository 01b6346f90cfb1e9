/*
 * Build creates the card and leaves the popup hidden; Awake connects the buttons to the methods
 * here. Show prepares and animates a showing, and star taps only change the sprites and
 * currentStar. Submit saves the rated flag, asks for a review and closes through the same path as
 * Later. The review falls back to the store page when there is no service or it reports that
 * nothing was launched.
 */
#include "RatePopup.h"

#include <cstdio>

#include "game/widgets/UiFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/content/DataUseInGame.h"
#include "game/widgets/JustButton.h"
#include "game/services/Config.h"
#include "game/services/ConfigIdsAds.h"

namespace game::shell {

using widgets::UiFactory;
namespace palette = widgets::palette;

namespace {

constexpr float STAR_SIZE = 140.0f;
constexpr float STAR_SPACING = 160.0f;

}  // namespace

RatePopup& RatePopup::Build(engine::Node& parent) {
    engine::Node& root = UiFactory::Fill(parent, "ratePopup");
    auto& popup = root.AddComponent<RatePopup>();
    popup.spStarOn = "images/star_full";
    popup.spStarOff = "images/star_empty";

    engine::Node& card = UiFactory::AddPopupCard(root, {920, 1060}, 0.7f, "centerPopup");
    popup.centerPopup = &card;

    UiFactory::AddLabel(UiFactory::Child(card, "txtTitle", {820, 120}, {0, 400}), "ui_rate_title",
                        "Enjoying Tobrelin?", 72, palette::MAGENTA);
    UiFactory::AddLabel(UiFactory::Child(card, "txtText", {800, 190}, {0, 235}), "ui_rate_text",
                        "Tap a star to rate us. Your feedback helps us improve!", 46, palette::DEEP_PURPLE, false);

    // Centres the row on the card: with five stars firstX is -320, so they sit at -320, -160, 0,
    // 160 and 320, with gaps of 20 between them.
    const float firstX = -STAR_SPACING * (STAR_COUNT - 1) / 2.0f;
    for (int i = 0; i < STAR_COUNT; ++i) {
        engine::Node& star = UiFactory::Child(card, "listButtonStar_" + std::to_string(i), {STAR_SIZE, STAR_SIZE},
                                              {firstX + STAR_SPACING * static_cast<float>(i), 40});
        auto& button = UiFactory::AddButton(star, popup.spStarOff);
        button.mPivotForFX = widgets::PivotForScale::Center;
        // The order of adding matters: a star's place in this list is the index that Awake passes
        // to SelectStar.
        popup.listButtonStar.push_back(&button);
    }

    engine::Node& submit = UiFactory::Child(card, "btnSubmit", {560, 150}, {0, -190});
    popup.btnSubmit = &UiFactory::AddButton(submit, "images/btn_primary", "ui_submit", "Submit", 56);
    engine::Node& later = UiFactory::Child(card, "btnLater", {560, 150}, {0, -370});
    popup.btnLater = &UiFactory::AddButton(later, "images/btn_secondary", "ui_later", "Later", 52, palette::WHITE);

    root.SetActive(false);
    return popup;
}

void RatePopup::Awake() {
    // Buttons are hooked up only if their pointers are set by now, so Build's assignments must
    // come before Awake.
    if (btnSubmit) btnSubmit->onClick.AddListener([this] { SubmitRate(); });
    if (btnLater) btnLater->onClick.AddListener([this] { Later(); });
    for (size_t i = 0; i < listButtonStar.size(); ++i) {
        // The index is captured by value, since the loop variable is gone by the time of a tap.
        if (listButtonStar[i]) listButtonStar[i]->onClick.AddListener([this, i] { SelectStar(static_cast<int>(i)); });
    }
}

std::string RatePopup::FormatDateTime(int year, int month, int day, int hour, int minute, int second) {
    // A usual date takes 19 characters and the terminator; snprintf cuts off anything beyond the
    // buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

void RatePopup::Show() {
    for (widgets::JustButton* star : listButtonStar) {
        if (star && star->img()) star->img()->SetSprite(spStarOff);
    }

    // Without a clock rateTime keeps its earlier value, and the data is saved all the same.
    if (platform::IClock* clock = engine::Engine::Get().Services().clock) {
        const platform::LocalDateTime now = clock->LocalNow();
        content::DataUseInGame::Data().rateTime =
            FormatDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
    }
    content::DataUseInGame::SaveData();

    if (!centerPopup) return;
    engine::TweenScheduler& tweens = engine::Engine::Get().Tweens();
    // A close still running from an earlier showing would hide the popup just opened.
    tweens.KillTweensOf(*centerPopup);
    centerPopup->SetActive(false);
    centerPopup->SetLocalScale({0, 0});
    centerPopup->SetActive(true);
    engine::Node* card = centerPopup;
    // Two legs make a small bounce: 0 to 1.1 in 0.25 s, then back to 1.0 in another 0.25 s. The
    // callback captures the card node, not the popup.
    tweens.Scale(*card, GROW_SCALE, LEG_SECONDS).OnComplete([card] {
        engine::Engine::Get().Tweens().Scale(*card, 1.0f, LEG_SECONDS);
    });
}

void RatePopup::SelectStar(int index) {
    for (size_t i = 0; i < listButtonStar.size(); ++i) {
        widgets::JustButton* star = listButtonStar[i];
        // With index 2, stars 0 to 2 are lit and 3 and 4 are dimmed, so a lower tap also takes
        // stars away.
        if (star && star->img()) star->img()->SetSprite(static_cast<int>(i) <= index ? spStarOn : spStarOff);
    }
    currentStar = index;
}

void RatePopup::SubmitRate() {
    // Saved before the store is asked, so the flag is set whatever the review service answers.
    content::DataUseInGame::Data().isRated = true;
    content::DataUseInGame::SaveData();
    for (widgets::JustButton* star : listButtonStar) {
        if (star) star->interactable = false;
    }
    ShowRateGoogle();
    Later();
}

void RatePopup::Later() {
    // With no card there is nothing to shrink, so the popup is hidden at once.
    if (!centerPopup) {
        GetNode().SetActive(false);
        return;
    }
    // The callback uses this, hence the binding of the tween to the component.
    engine::Engine::Get().Tweens().Scale(*centerPopup, 0.0f, LEG_SECONDS).BoundTo(*this).OnComplete([this] {
        GetNode().SetActive(false);
    });
}

void RatePopup::ShowLater() {
    if (!btnLater) return;
    engine::Node& later = btnLater->GetNode();
    // Scaled to zero before it is activated, so the button doesn't appear at full size first.
    later.SetLocalScale({0, 0});
    later.SetActive(true);
    engine::Engine::Get().Tweens().Scale(later, 1.0f, LEG_SECONDS);
}

void RatePopup::ShowRateGoogle() {
    if (isShowRate) return;
    // Set before the request rather than on its answer, so a second call can't start another one
    // while the first is pending. The store page fallback counts as the one attempt too.
    isShowRate = true;
    ShowRateNative();
}

void RatePopup::StoreRate() {
    const std::string url = std::string(STORE_URL_PREFIX) + services::ConfigIdsAds::packageId;
    platform::IDevice* device = engine::Engine::Exists() ? engine::Engine::Get().Services().device : nullptr;
    // A missing device and a refused address end alike, in a log line only.
    if (!device || !device->OpenUrl(url)) engine::Log::Info("RatePopup: could not open " + url);
}

void RatePopup::ShowRateNative() {
    // Cleared first, so it is already off when either the review or the store page opens.
    services::Config::showInterOnPause = false;
    _reviewManager = engine::Engine::Get().Services().review;
    if (!_reviewManager) {
        engine::Log::Info("RatePopup: no review service, opening the store page");
        StoreRate();
        return;
    }
    // The answer needs nothing of this popup, so it is handled even after the scene has gone.
    _reviewManager->RequestReview([](bool launched) {
        // Only a launched review reaches SetRate and ActiveShowPopupRate below; the store page
        // path skips both.
        if (!launched) {
            StoreRate();
            return;
        }
        services::Config::SetRate();
        services::Config::ActiveShowPopupRate();
    });
}

}  // namespace game::shell
