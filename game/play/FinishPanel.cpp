/*
 * Fills and runs the panel shown when a turn ends. GameManager::Finish activates it and passes the
 * answers to SetInfo, which rebuilds the word rows, counts the guessed words and picks a fact. The
 * forfeit popup grows and shrinks by tween on top of that. Both exits ask for an interstitial and
 * change scene without waiting for it.
 */
#include "FinishPanel.h"

#include "FinishItem.h"
#include "GameManager.h"
#include "ImageFade.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/ui/AnimatedGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/shell/SceneNames.h"

namespace game::play {

using content::DataUseInGame;

namespace {

// The result points into the list itself, so use it before the list changes; it is null for an
// empty list. The size is passed to Range as an exclusive upper bound.
template <class T>
const T* PickRandom(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void FinishPanel::Awake() {
    if (wired_) return;
    wired_ = true;
    if (btnPlayAgain) btnPlayAgain->onClick.AddListener([this] { PlayAgain(); });
    if (btnAllDeck) btnAllDeck->onClick.AddListener([this] { ReturnDeck(); });
    if (btnPunish) btnPunish->onClick.AddListener([this] { ShowPunishment(); });
    if (btnClosePunish) btnClosePunish->onClick.AddListener([this] { ClosePunish(); });
}

engine::Routine FinishPanel::TitleAnimation() {
    if (!wordSkeleton) co_return;
    wordSkeleton->SetAnimation("start", false);
    co_await engine::WaitSeconds{TITLE_START_SECONDS};
    wordSkeleton->SetAnimation("idle", true);
}

void FinishPanel::SetInfo(const std::vector<content::WordFinish>& listWordPass) {
    StartRoutine(TitleAnimation());
    listWordDisplay.ReturnAll();
    for (const auto& answer : listWordPass) {
        FinishItem* row = wordsParent ? listWordDisplay.Take(*wordsParent) : nullptr;
        if (!row) continue;
        row->SetWord(answer.word, answer.status);
        // Only status 1 counts, while FinishItem fades just status 0: a third value would show in
        // full colour yet not be counted.
        if (answer.status == 1) wordCorrectCount += 1;
        row->GetNode().SetActive(true);
    }
    // An empty or missing fact list shows an empty text rather than picking from nothing.
    const auto* fact = PickRandom(DataUseInGame::Data().listFact);
    if (txtFunfact) txtFunfact->text = fact ? language::LanguageControl::Localise(fact->fact) : "";
    if (txtGot) txtGot->text = std::to_string(wordCorrectCount);
    if (imgPunish) imgPunish->SetActive(true);
}

void FinishPanel::ShowPunishment() {
    if (imgPunish && imgPunish->ActiveSelf()) imgPunish->SetActive(false);
    // Set to zero while the popup is still hidden, so the content is not seen at full size before
    // it grows.
    if (punishmentContent) punishmentContent->SetLocalScale({0, 0});
    const auto* forfeit = PickRandom(DataUseInGame::Data().listPunishment);
    if (txtPunishment) txtPunishment->text = forfeit ? language::LanguageControl::Localise(forfeit->punishment) : "";
    if (punishmentPopup) punishmentPopup->SetActive(true);
    if (punishmentContent) engine::Engine::Get().Tweens().Scale(*punishmentContent, 1.0f, POPUP_SECONDS);
}

void FinishPanel::ClosePunish() {
    if (!punishmentContent) return;
    // The popup stays active until the 0.25 s shrink ends, or the shrink would not be seen. The
    // weak reference covers a scene change in that time.
    engine::Weak<engine::Node> popup(punishmentPopup);
    engine::Engine::Get().Tweens().Scale(*punishmentContent, 0.0f, POPUP_SECONDS).OnComplete([popup] {
        if (popup) popup->SetActive(false);
    });
}

void FinishPanel::PlayAgain() {
    if (GameManager::instance && GameManager::instance->fadeImage) {
        GameManager::instance->fadeImage->GetNode().SetActive(true);
    }
    if (ads::AdsController::instance) ads::AdsController::instance->ShowInterAd(nullptr, "ReplayTopic", false);
    // Finish turned the screen to portrait, and the turn is laid out for landscape.
    engine::Screen::SetOrientation(engine::Orientation::LandscapeLeft);
    engine::Engine::Get().Scenes().ReloadActiveScene();
}

void FinishPanel::ReturnDeck() {
    // A static flag, so it outlives this scene and is still set when the home scene loads.
    DataUseInGame::fromGameplay = true;
    if (ads::AdsController::instance) ads::AdsController::instance->ShowInterAd(nullptr, "GoHome", false);
    engine::Engine::Get().Scenes().LoadScene(shell::SceneNames::HOME);
}

}  // namespace game::play
