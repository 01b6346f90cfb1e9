/*
 * Builds a hidden offline card over its parent and moves it in and out of view. Build creates the
 * nodes and stores them in the panel's fields, Awake connects the two buttons, and ShowNoNetwork
 * does the showing and hiding from then on. Trying again only asks NetworkController for another
 * check, while playing offline sets a static flag that blocks later shows and then hides the card.
 * The popup node stays active while the card shrinks, so closing_ tells a leaving notice from one
 * that is up.
 */
#include "SystemPanel.h"

#include "game/services/ManagerEvent.h"
#include "game/home/NetworkController.h"
#include "game/widgets/UiFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/widgets/JustButton.h"

namespace game::home {

using services::EventCMD;
using services::ManagerEvent;

using widgets::UiFactory;
namespace palette = widgets::palette;


namespace {

/// The light lavender of the icon disc and the hint chip.
constexpr uint32_t SOFT_PURPLE = 0xF1EBFF;

}  // namespace

SystemPanel& SystemPanel::Build(engine::Node& parent) {
    engine::Node& root = UiFactory::Fill(parent, "SystemPanel");
    auto& panel = root.AddComponent<SystemPanel>();

    engine::Node& popup = UiFactory::Fill(root, "networkPopup");
    panel.networkPopup = &popup;
    // The backdrop takes every tap that misses the card: the player answers the notice first.
    engine::Node& card = UiFactory::AddPopupCard(popup, {920, 1100}, 0.85f);
    panel.nCenter = &card;

    engine::Node& icon = UiFactory::Child(card, "imgNoNetwork", {200, 200}, {0, 410});
    auto& disc = UiFactory::AddImage(icon, "", SOFT_PURPLE);
    // Half of the 200 unit side, which turns the square into a circle.
    disc.cornerRadius = 100;
    disc.raycastTarget = false;
    UiFactory::AddImage(UiFactory::Child(icon, "imgIcon", {136, 136}), "images/icon_wifi_off").raycastTarget = false;

    UiFactory::AddLabel(UiFactory::Child(card, "txtTitle", {820, 110}, {0, 245}), "ui_no_internet",
                        "No internet connection", 62, palette::MAGENTA);
    UiFactory::AddLabel(UiFactory::Child(card, "txtText", {860, 120}, {0, 130}), "ui_check_connection",
                        "Please check your connection and try again.", 42, palette::DEEP_PURPLE, false);

    // The good news in a soft chip of its own: the decks need no internet.
    engine::Node& chip = UiFactory::Child(card, "imgOffline", {820, 140}, {0, -5});
    auto& chipImage = UiFactory::AddImage(chip, "", SOFT_PURPLE);
    chipImage.cornerRadius = 40;
    chipImage.raycastTarget = false;
    engine::Node& hint = UiFactory::Fill(chip, "txtOffline");
    hint.Stretch(30, 12, 30, 12);
    UiFactory::AddLabel(hint, "ui_offline_hint", "All decks are on your phone, so you can play without internet too.",
                        38, palette::PURPLE, false);

    engine::Node& retry = UiFactory::Child(card, "btnCloseNetwork", {600, 150}, {0, -165});
    panel.btnCloseNetwork = &UiFactory::AddButton(retry, "images/btn_primary", "ui_try_again", "Try Again", 56);
    engine::Node& offline = UiFactory::Child(card, "btnPlayOffline", {600, 140}, {0, -335});
    panel.btnPlayOffline =
        &UiFactory::AddButton(offline, "images/btn_secondary", "ui_play_offline", "Play Offline", 50, palette::WHITE);

    // The line's centre lies 123 units below that of the offline button; their half heights take
    // 30 and 70 of it, which leaves a gap of 23.
    engine::Node& checking = UiFactory::Child(card, "txtChecking", {700, 60}, {0, -458});
    UiFactory::AddLabel(checking, "ui_checking_connection", "Checking connection…", 36, palette::PURPLE, false);
    panel.txtChecking = checking.GetComponent<engine::ui::Text>();
    panel.txtChecking->SetEnabled(false);

    popup.SetActive(false);
    return panel;
}

// The button fields must be filled in before this runs, as a field that is still null gets no
// listener.
void SystemPanel::Awake() {
    if (btnCloseNetwork) btnCloseNetwork->onClick.AddListener([this] { CloseNetwork(); });
    if (btnPlayOffline) btnPlayOffline->onClick.AddListener([this] { PlayOffline(); });
}

void SystemPanel::Update() {
    // The line follows the controller's state by polling, so no code has to report the start or
    // end of a check. Without a controller it counts as not checking.
    if (!txtChecking) return;
    const bool checking = NetworkController::instance && NetworkController::instance->IsChecking();
    if (txtChecking->Enabled() != checking) txtChecking->SetEnabled(checking);
}

// During the shrink the node is still active, so ActiveSelf alone would report a leaving notice as
// shown.
bool SystemPanel::IsShown() const { return networkPopup && networkPopup->ActiveSelf() && !closing_; }

void SystemPanel::CloseNetwork() {
    if (NetworkController::instance) NetworkController::instance->CheckNetwork();
}

void SystemPanel::PlayOffline() {
    engine::Log::Info("Playing offline");
    playingOffline = true;
    // A check still waiting is stopped before the card is hidden.
    if (NetworkController::instance) NetworkController::instance->StopCheck();
    ShowNoNetwork(false);
}

void SystemPanel::ShowNoNetwork(bool show) {
    if (!networkPopup) return;
    engine::TweenScheduler& tweens = engine::Engine::Get().Tweens();
    if (!show) {
        // A second hide during the shrink must not restart the tween.
        if (!networkPopup->ActiveSelf() || closing_) return;
        // With no card there is nothing to animate, so the popup goes at once and closing_ stays
        // false.
        if (!nCenter) {
            networkPopup->SetActive(false);
            return;
        }
        closing_ = true;
        tweens.KillTweensOf(*nCenter);
        // The popup may be deactivated only at the end of the shrink, or the card would vanish at
        // once. Binding the tween to this panel matters because the callback uses this.
        tweens.Scale(*nCenter, 0.0f, LEG_SECONDS).BoundTo(*this).OnComplete([this] {
            closing_ = false;
            networkPopup->SetActive(false);
        });
        return;
    }
    if (playingOffline) {
        engine::Log::Info("Offline notice not shown: the player chose to play offline");
        return;
    }
    // Both states are read before closing_ is cleared and the node activated, since either step
    // would change the answer.
    const bool visible = networkPopup->ActiveSelf();
    const bool wasShown = visible && !closing_;
    closing_ = false;
    networkPopup->SetActive(true);
    if (nCenter) {
        // A shrink still running has to be stopped here, because its completion would deactivate
        // the popup that was just shown again.
        tweens.KillTweensOf(*nCenter);
        engine::Node* card = nCenter;
        if (wasShown) {
            // Still offline after a retry: a small nudge says the test ran.
            tweens.Scale(*card, RETRY_PULSE_SCALE, LEG_SECONDS).OnComplete([card] {
                engine::Engine::Get().Tweens().Scale(*card, 1.0f, LEG_SECONDS);
            });
        } else {
            if (!visible) card->SetLocalScale({0, 0});  // a card on its way out grows back from where it is
            tweens.Scale(*card, 1.0f, LEG_SECONDS);
        }
    }
    // Raised after the popup is active, and also when a notice already up is only nudged.
    ManagerEvent::RaiseEvent(EventCMD::EVENT_TRANSLATE);
}

}  // namespace game::home
