/*
 * Runs a turn from the countdown to the results. Start sets up the screen and calls
 * GetListWordTopic, which builds the draw pool and starts Intro; Intro opens play by setting
 * canPlay, draws the first word and starts Timer. Each answer records the word on screen, draws
 * the next and flashes a badge. Timer or the finish button leads to Finish, which stops what is
 * still scheduled and hands listWordStatus to the panel. Answers are ignored while canPlay is
 * false, so taps during the intro do nothing.
 */
#include "GameManager.h"

#include <limits>

#include "FinishPanel.h"
#include "engine/Engine.h"
#include "engine/HtmlColor.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/services/Config.h"
#include "game/services/FirebaseManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "game/util/TimeText.h"

namespace game::play {


using content::DataUseInGame;

namespace {

void Vibrate(shell::TapticModel model) {
    if (shell::VibrationManager::_instance) shell::VibrationManager::_instance->Vibrate(model);
}

void PlaySound(const char* name) {
    if (shell::SoundManager::instance) shell::SoundManager::instance->PlaySound(name);
}

}  // namespace

void GameManager::Start() {
    if (imgLoading) imgLoading->SetActive(true);
    engine::Screen::SetOrientation(engine::Orientation::LandscapeLeft);

    content::GameData& data = DataUseInGame::Data();
    if (data.playTimeCount < std::numeric_limits<int32_t>::max()) data.playTimeCount += 1;  // stays at the top
    DataUseInGame::SaveData();
    services::Config::currLevel = data.playTimeCount;
    if (services::FirebaseManager::instance) services::FirebaseManager::instance->LogLevelStart(services::Config::currLevel);

    canPlay = false;
    if (btnFinish) btnFinish->onClick.AddListener([this] { Finish(); });

    GetListWordTopic();

    // The size is Range's exclusive upper bound, so four colours give indexes 0 to 3; listHexBG
    // must not be empty.
    const std::string& hex = listHexBG[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listHexBG.size())))];
    platform::Color tint;
    if (imgBG && engine::ParseHtmlColor(hex, tint)) imgBG->color = tint;

    if (ads::AdsController::instance) ads::AdsController::instance->ShowBannerAd();
}

// listCurrentWords points into the game data, not at a copy, so that data must stay in place while
// the turn uses it. The first deck with the chosen topic wins, and listCustomData is searched only
// when listWordData has no match. An unknown topic leaves the pool empty.
void GameManager::GetListWordTopic() {
    content::GameData& data = DataUseInGame::Data();
    listCurrentWords = nullptr;
    for (auto& deck : data.listWordData) {
        if (deck.topic == DataUseInGame::currentTopic) {
            listCurrentWords = &deck.word;
            break;
        }
    }
    if (!listCurrentWords) {
        for (auto& custom : data.listCustomData) {
            if (custom.cardData.topic == DataUseInGame::currentTopic) {
                listCurrentWords = &custom.cardData.word;
                break;
            }
        }
    }
    listTranslatedCurrentWords.clear();
    if (listCurrentWords) {
        for (const auto& word : *listCurrentWords) {
            std::string text = language::LanguageControl::Localise(word);
            if (text.empty()) {
                engine::Log::Info(word);
                // A player's own words have no row in the table: show them as they were typed.
                text = word;
            }
            listTranslatedCurrentWords.push_back(std::move(text));
        }
    }
    for (const auto& text : listTranslatedCurrentWords) {
        if (text.empty()) engine::Log::Info("have empty string");
    }
    translatedCorrect = language::LanguageControl::Localise("Correct");
    translatedIncorrect = language::LanguageControl::Localise("Incorrect");
    if (imgLoading) imgLoading->SetActive(false);
    StartRoutine(Intro());
}

// Grows txtStatus and shrinks it back in 0.5 s each, which fills the one second Intro gives a
// digit. txtStatus must not be null; Intro checks it first.
void GameManager::Pulse() {
    engine::Node& status = txtStatus->GetNode();
    engine::Weak<engine::Node> node(&status);
    engine::Engine::Get().Tweens().Scale(status, PULSE_SCALE, PULSE_LEG_SECONDS).OnComplete([node] {
        if (node) engine::Engine::Get().Tweens().Scale(*node.Get(), 1.0f, PULSE_LEG_SECONDS);
    });
}

// The prompt takes 2 s, the digits 3 s and "go" with its rise 1.25 s, so play opens after about
// 6.25 s. A tween wait that gives false ends the routine with canPlay still false.
engine::Routine GameManager::Intro() {
    if (!txtStatus) co_return;
    txtStatus->text = language::LanguageControl::Localise("place on forehead");
    co_await engine::WaitSeconds{2.0f};
    for (const char* digit : {"3", "2", "1"}) {
        Vibrate(shell::TapticModel::heavy);
        txtStatus->text = digit;
        Pulse();
        co_await engine::WaitSeconds{1.0f};
    }
    Vibrate(shell::TapticModel::heavy);
    txtStatus->text = language::LanguageControl::Localise("go");
    engine::Node& status = txtStatus->GetNode();
    auto& tweens = engine::Engine::Get().Tweens();
    // "go" pulses once, then rises out of the way before the first word.
    if (!co_await engine::WaitTween{tweens.Scale(status, PULSE_SCALE, PULSE_LEG_SECONDS)}) co_return;
    if (!co_await engine::WaitTween{tweens.Scale(status, 1.0f, PULSE_LEG_SECONDS)}) co_return;
    if (!co_await engine::WaitTween{tweens.LocalMoveY(status, STATUS_RISE_HEIGHT, STATUS_RISE_SECONDS)}) co_return;
    if (overtime) co_return;
    PlaySound("start");
    canPlay = true;
    if (btnFinish) btnFinish->GetNode().SetActive(true);
    SetNewWord();
    StartRoutine(Timer());
}

// With a playTime of 60 the display shows 60 at once and 1 after 59 s, and that pass ends the
// turn. The alert sounds when 6 is shown, 5 s before the end, and audioAlert keeps it to once.
engine::Routine GameManager::Timer() {
    if (imgTime) imgTime->GetNode().SetActive(true);
    int remaining = DataUseInGame::playTime;
    for (;;) {
        const int shown = remaining;
        if (txtTime) txtTime->text = ConvertTime(shown);
        remaining -= 1;
        if (shown == 6 && audioAlert) {
            audioAlert = false;
            PlaySound("time");
        }
        if (remaining <= 0) {
            Finish();
            co_return;
        }
        co_await engine::WaitSeconds{1.0f};
    }
}

std::string GameManager::ConvertTime(int time) { return util::MinutesSeconds(time); }

// Moves a random word from the pool to the used pile, and takes the whole pile back once the pool
// is empty. With two words both are shown before either repeats, though the third draw may give
// the second word again.
std::string GameManager::GetRandomWord() {
    if (listTranslatedCurrentWords.empty()) {
        engine::Log::Info("Out of word! re-add word");
        for (auto& used : listRandomWord) listTranslatedCurrentWords.push_back(std::move(used));
        listRandomWord.clear();
    }
    if (listTranslatedCurrentWords.empty()) return "";
    const int pick = engine::Random::Range(0, static_cast<int>(listTranslatedCurrentWords.size()));
    std::string text = listTranslatedCurrentWords[static_cast<size_t>(pick)];
    listRandomWord.push_back(text);
    // With duplicates this may find an earlier copy than the one picked; the texts are equal, so
    // the pool keeps the same words either way.
    const auto first = std::find(listTranslatedCurrentWords.begin(), listTranslatedCurrentWords.end(), text);
    listTranslatedCurrentWords.erase(first);
    return text;
}

void GameManager::SetNewWord() {
    currentWord = GetRandomWord();
    if (txtStatus) txtStatus->text = currentWord;
    if (currentWord.empty()) engine::Log::Info("No word");
}

void GameManager::AddWord(int32_t stat) { listWordStatus.push_back({currentWord, stat}); }

void GameManager::ShowImageStatus(int32_t status) {
    if (imgStatus) {
        imgStatus->SetSprite(status == 1 ? spCorrect : spIncorrect);
        imgStatus->GetNode().SetActive(true);
    }
    if (txtResult) txtResult->text = status == 1 ? translatedCorrect : translatedIncorrect;
    // Earlier hides stay scheduled: a badge shown soon after another may leave early.
    Invoke("Hide", BADGE_SECONDS, [this] {
        if (imgStatus) imgStatus->GetNode().SetActive(false);
    });
}

void GameManager::Answer(int32_t status, const char* sound) {
    if (!canPlay) return;
    if (auto* haptics = engine::Engine::Get().Services().haptics) haptics->HeavyImpact();
    // AddWord comes first because it reads currentWord, which SetNewWord overwrites.
    AddWord(status);
    SetNewWord();
    ShowImageStatus(status);
    PlaySound(sound);
}

void GameManager::Correct() { Answer(1, "correct"); }

void GameManager::Skip() { Answer(0, "skip"); }

// Stopping invokes and routines keeps the badge hide, the intro and the clock from acting under
// the results; Intro also checks overtime before it opens play. The panel is activated before
// SetInfo, which starts a routine on it.
void GameManager::Finish() {
    overtime = true;
    CancelInvoke();
    StopAllRoutines();
    canPlay = false;
    engine::Screen::SetOrientation(engine::Orientation::Portrait);
    Vibrate(shell::TapticModel::heavy);
    if (playPart) playPart->SetActive(false);
    if (finishPanel) {
        finishPanel->GetNode().SetActive(true);
        finishPanel->SetInfo(listWordStatus);
    }
}

}  // namespace game::play
