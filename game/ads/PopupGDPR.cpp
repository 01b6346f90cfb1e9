/*
 * Builds the privacy consent card, records the player's answer and then lets the ads start. Build
 * lays out the card and leaves it hidden with its buttons unconnected, so SetUp must run before a
 * tap has any effect. Both buttons end in Answer and differ only in the value stored.
 */
#include "PopupGDPR.h"

#include "game/widgets/TextLinkHandler.h"
#include "game/widgets/UiFactory.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/services/ConfigIdsAds.h"
#include "game/ads/AdsController.h"
#include "game/widgets/JustButton.h"

namespace game::ads {

using widgets::UiFactory;
namespace palette = widgets::palette;
using widgets::TextLinkHandler;

PopupGDPR& PopupGDPR::Build(engine::Node& parent) {
    engine::Node& root = UiFactory::Fill(parent, "popupGDPR");
    auto& popup = root.AddComponent<PopupGDPR>();

    // The backdrop swallows every tap that misses the card: an answer is needed.
    engine::Node& card = UiFactory::AddPopupCard(root, {920, 1180}, 0.8f);
    popup.nCenter = &card;

    UiFactory::AddLabel(UiFactory::Child(card, "txtTitle", {820, 130}, {0, 470}), "ui_consent_title",
                        "Ads and Your Privacy", 64, palette::MAGENTA);
    UiFactory::AddLabel(UiFactory::Child(card, "txtConsent", {820, 440}, {0, 180}), "ui_consent_text",
                        "Tobrelin is free thanks to ads. May we use data from your device to show you ads that suit "
                        "you better? You can read more in our Privacy Policy.",
                        44, palette::DEEP_PURPLE, false);

    engine::Node& policy = UiFactory::Child(card, "txtPolicy", {700, 90}, {0, -105});
    UiFactory::AddLabel(policy, "ui_privacy_policy", "Privacy Policy", 46, palette::PURPLE);
    // Has no link yet; OnEnable fills it in.
    popup.txtPolicy = &policy.AddComponent<TextLinkHandler>();

    engine::Node& agree = UiFactory::Child(card, "btnAgree", {600, 150}, {0, -280});
    popup.btnAgree = &UiFactory::AddButton(agree, "images/btn_primary", "ui_accept", "Accept", 56);
    engine::Node& decline = UiFactory::Child(card, "btnNoAgree", {600, 140}, {0, -450});
    popup.btnNoAgree =
        &UiFactory::AddButton(decline, "images/btn_secondary", "ui_decline", "Decline", 50, palette::WHITE);

    root.SetActive(false);
    return popup;
}

void PopupGDPR::OnEnable() {
    // The site is read at start-up, after the scene that holds this popup may have been laid out.
    if (txtPolicy) {
        const std::string address = services::ConfigIdsAds::MakerSitePage(services::ConfigIdsAds::PRIVACY_PATH);
        // Cleared first so that reopening the popup does not pile up links. With no address the
        // text stays, but without a link.
        txtPolicy->links.clear();
        if (!address.empty()) txtPolicy->links.push_back({0, TextLinkHandler::TO_END, address});
    }
    if (!nCenter) return;
    // Starts from nothing so the card grows to full size each time it is enabled.
    nCenter->SetLocalScale({0, 0});
    engine::Engine::Get().Tweens().Scale(*nCenter, 1.0f, GROW_SECONDS);
}

void PopupGDPR::SetUp() {
    if (btnAgree) {
        // Dropping the previous listener makes SetUp repeatable; otherwise a second call would
        // make one tap answer twice.
        btnAgree->onClick.RemoveListener(agreeListener_);
        agreeListener_ = btnAgree->onClick.AddListener([this] { OnClickAgree(); });
    }
    if (btnNoAgree) {
        btnNoAgree->onClick.RemoveListener(noAgreeListener_);
        noAgreeListener_ = btnNoAgree->onClick.AddListener([this] { OnClikNoAgree(); });
    }
}

void PopupGDPR::OnClickAgree() { Answer(AGREED); }

void PopupGDPR::OnClikNoAgree() { Answer(DECLINED); }

// Accepting and declining both continue to InitStart, so a refusal does not block start-up.
// Without a settings store the answer is not saved, yet the popup still closes and the ads policy
// still starts. Saving comes first, so the stored value is in place when InitStart runs.
void PopupGDPR::Answer(int32_t value) {
    if (engine::SettingsStore* store = engine::Engine::Get().Settings()) {
        store->SetInt(CONSENT_KEY, value);
        // A consent answer must survive a crash that follows it.
        store->Flush();
    }
    GetNode().SetActive(false);
    if (ads::AdsController::instance) ads::AdsController::instance->InitStart();
}

}  // namespace game::ads
