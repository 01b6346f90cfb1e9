/*
 * Fills the duo results and offers two ways out of the scene. SetInfo takes winID as given and
 * does not compare the scores itself. Going home does not wait for the ad, whereas a replay
 * happens only after the video reports that it was completed.
 */
#include "FinishBonus.h"

#include "engine/Engine.h"
#include "engine/ui/AnimatedGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/language/LanguageControl.h"
#include "game/shell/SceneNames.h"

namespace game::play {

void FinishBonus::Start() {
    if (btnHome) btnHome->onClick.AddListener([this] { GoHome(); });
    if (btnPlayAgain) btnPlayAgain->onClick.AddListener([this] { PlayAgain(); });
}

// SetInfo(2, 3, 5) puts 5 with spWin2 and spCircle2 on the winner's side, and 3 with spLose1 and
// spCircle1 on the loser's.
void FinishBonus::SetInfo(int winID, int player1Word, int player2Word) {
    const bool first = winID == 1;
    if (imgCharWin) imgCharWin->SetSprite(first ? spWin1 : spWin2);
    if (imgCircleWin) imgCircleWin->SetSprite(first ? spCircle1 : spCircle2);
    if (txtScoreWin) txtScoreWin->text = std::to_string(first ? player1Word : player2Word);
    if (imgCharLose) imgCharLose->SetSprite(first ? spLose2 : spLose1);
    if (imgCircleLose) imgCircleLose->SetSprite(first ? spCircle2 : spCircle1);
    if (txtScoreLose) txtScoreLose->text = std::to_string(first ? player2Word : player1Word);
    const std::string one = language::LanguageControl::Localise("Player 1");
    const std::string two = language::LanguageControl::Localise("Player 2");
    if (txtNameWin) txtNameWin->text = first ? one : two;
    if (txtNameLose) txtNameLose->text = first ? two : one;
    if (animWin) animWin->SetAnimation("cheer", true);
}

void FinishBonus::GoHome() {
    if (ads::AdsController::instance) ads::AdsController::instance->ShowInterAd(nullptr, HOME_PLACEMENT, false);
    engine::Engine::Get().Scenes().LoadScene(shell::SceneNames::HOME);
}

void FinishBonus::PlayAgain() {
    ads::AdsController* ads = ads::AdsController::instance;
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // The video may outlast this component, so the callback checks the weak reference before it
    // uses the raw this pointer.
    engine::Weak<engine::Component> self(this);
    ads->ShowRewardedVideo(
        [this, self](bool completed) {
            if (self) AgainCallback(completed);
        },
        nullptr, PLAY_AGAIN_PLACEMENT);
}

void FinishBonus::AgainCallback(bool completed) {
    if (completed) engine::Engine::Get().Scenes().ReloadActiveScene();
}

}  // namespace game::play
