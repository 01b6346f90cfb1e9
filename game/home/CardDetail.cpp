#include "CardDetail.h"

#include "HomeController.h"
#include "game/widgets/JustButton.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/play/BonusManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "game/util/TimeText.h"
#include "game/shell/SceneNames.h"

namespace game::home {

using content::DataUseInGame;

void CardDetail::Awake() {
    if (btnMinus) btnMinus->onClick.AddListener([this] { Minus(); });
    if (btnPlus) btnPlus->onClick.AddListener([this] { Plus(); });
    if (btnPlay) btnPlay->onClick.AddListener([this] { Play(); });
    if (btnDuo) btnDuo->onClick.AddListener([this] { PlayDuo(); });
    if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
}

void CardDetail::SetInfo(const content::WordData& data, platform::Vec2 worldPosition, bool custom) {
    if (nCenter) {
        nCenter->SetWorldPosition(worldPosition);
        nCenter->SetLocalScale({0, 0});
        auto& tweens = engine::Engine::Get().Tweens();
        tweens.Scale(*nCenter, 1.0f, OPEN_SECONDS);
        tweens.AnchorMove(*nCenter, {0, 0}, OPEN_SECONDS);
    }
    if (txtTime) txtTime->text = ConvertTime(defaultTime);
    if (txtDescription) txtDescription->text = language::LanguageControl::Localise(data.description);
    topic = data.topic;
    // Duo mode needs the hints of the built-in decks, and two other words for each question.
    if (btnDuo) btnDuo->SetEnable(!custom && data.word.size() >= play::BonusManager::MIN_WORDS);
}

std::string CardDetail::ConvertTime(int time) { return util::MinutesSeconds(time); }

void CardDetail::Feedback() {
    if (shell::SoundManager::instance) shell::SoundManager::instance->PlaySound("click");
    if (shell::VibrationManager::_instance) shell::VibrationManager::_instance->Vibrate(shell::TapticModel::heavy);
}

void CardDetail::Plus() {
    Feedback();
    if (defaultTime < MAX_TIME_SECONDS) {
        defaultTime += STEP_SECONDS;
        if (txtTime) txtTime->text = ConvertTime(defaultTime);
    }
}

void CardDetail::Minus() {
    Feedback();
    if (defaultTime > MIN_TIME_SECONDS) {
        defaultTime -= STEP_SECONDS;
        if (txtTime) txtTime->text = ConvertTime(defaultTime);
    }
}

void CardDetail::Close() {
    if (HomeController::instance) HomeController::instance->CloseDetail();
}

void CardDetail::Play() {
    DataUseInGame::playTime = defaultTime;
    DataUseInGame::currentTopic = topic;
    engine::Engine::Get().Scenes().LoadScene(shell::SceneNames::GAME);
}

void CardDetail::PlayDuo() {
    DataUseInGame::playTime = defaultTime;
    DataUseInGame::currentTopic = topic;
    engine::Engine::Get().Scenes().LoadScene(shell::SceneNames::GAME_BONUS);
}

}  // namespace game::home
