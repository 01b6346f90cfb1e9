/*
 * Runs a timed quiz for two players on one landscape screen, with half of it for each. Start
 * prepares the screen and the words, StartGame counts down, and BeginPlay asks the first question
 * and starts the clock. Each question waits until both players have answered; DelayAnswer then
 * scores them and calls SetQuestion for the next. Asked words leave listCurrentWords, and some
 * move to listTempContain to serve as wrong options later. The game ends through ShowFinish when
 * the words or the time run out.
 */
#include "BonusManager.h"

#include <algorithm>

#include "FinishBonus.h"
#include "HalfContentController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/language/LanguageControl.h"
#include "game/shell/SoundManager.h"
#include "game/shell/VibrationManager.h"
#include "game/util/TimeText.h"

namespace game::play {


using content::DataUseInGame;
using language::LanguageControl;

namespace {

void Vibrate() {
    if (shell::VibrationManager::_instance) shell::VibrationManager::_instance->Vibrate(shell::TapticModel::heavy);
}

void PlaySound(const char* name) {
    if (shell::SoundManager::instance) shell::SoundManager::instance->PlaySound(name);
}

constexpr platform::Vec2 LANDSCAPE_REFERENCE{1920, 1080};
constexpr platform::Vec2 PORTRAIT_REFERENCE{1080, 1920};

/// Takes a uniformly random entry out of list (order is not kept) and returns it.
const std::string* TakeRandom(std::vector<const std::string*>& list) {
    // list must not be empty; both uses test that first.
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
    const std::string* word = list[pick];
    // Filling the gap with the last entry avoids shifting the rest, which is why order is lost.
    list[pick] = list.back();
    list.pop_back();
    return word;
}

}  // namespace

void BonusManager::Start() {
    for (HalfContentController* half : listHalfContent) {
        if (half) half->BindButtons();
    }
    if (btnFinish) btnFinish->onClick.AddListener([this] { ShowFinish(); });
    engine::Screen::SetOrientation(engine::Orientation::LandscapeLeft);
    // The landscape reference has to be in place before SetWidth applies the scaler.
    if (canvasScaler) canvasScaler->referenceResolution = LANDSCAPE_REFERENCE;
    SetWidth();
    GetListWordTopic();
    StartRoutine(StartGame());
}

void BonusManager::SetWidth() {
    // The screen height right after landscape was asked for. A phone turns a moment later and
    // still reports its portrait height then, the long side; our screens turn at once, so the
    // long side is read as such. Half of it, in the scaler's units, makes two halves that meet in
    // the middle of the landscape screen.
    const int screenHeight = std::max(engine::Screen::Width(), engine::Screen::Height());
    const int halfPx = screenHeight / 2;
    float unitsPerPx = 1.0f;
    if (canvasScaler) {
        const float w = static_cast<float>(std::max(engine::Screen::Width(), engine::Screen::Height()));
        const float h = static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height()));
        // The scaler matches height on screens wider than the reference shape, width otherwise.
        if (h > 0) canvasScaler->matchWidthOrHeight = w / h > LANDSCAPE_REFERENCE.x / LANDSCAPE_REFERENCE.y ? 1.0f : 0.0f;
        // Applied now so that the scale read next reflects the new reference and match setting.
        canvasScaler->Apply();
        const float scale = canvasScaler->ScaleFactor();
        // Turns pixels into canvas units: at a scale of 0.5, a half of 600 pixels becomes 1200
        // units. A scale of zero keeps one unit per pixel.
        if (scale > 0) unitsPerPx = 1.0f / scale;
    }
    const float width = static_cast<float>(halfPx) * unitsPerPx;
    for (size_t i = 0; i < listTransformHalf.size() && i < 2; ++i) {
        engine::Node* half = listTransformHalf[i];
        if (!half) continue;
        half->SetSizeDelta({width, half->SizeDelta().y});
        // The first half goes left and the second right, each by half its width: 1200 units give
        // -600 and 600.
        half->SetAnchoredPosition({i == 0 ? -width / 2 : width / 2, half->AnchoredPosition().y});
    }
}

void BonusManager::GetListWordTopic() {
    listCurrentWords.clear();
    for (const auto& deck : DataUseInGame::Data().listWordData) {
        if (deck.topic == DataUseInGame::currentTopic) {
            // A copy, so removing asked words leaves the saved deck as it is.
            listCurrentWords = deck.word;
            break;
        }
    }
    translatedCorrect = LanguageControl::Localise("Correct");
    translatedIncorrect = LanguageControl::Localise("Incorrect");
    for (const auto& word : listCurrentWords) {
        // Lists the words that have no text in the interface language.
        if (LanguageControl::Localise(word).empty()) engine::Log::Info(word);
    }
}

engine::Routine BonusManager::StartGame() {
    // Without a status text there is no countdown and play begins at once.
    if (!txtStatus) {
        BeginPlay();
        co_return;
    }
    engine::Node& status = txtStatus->GetNode();
    auto pulse = [&status] {
        // The node may be gone when the first leg ends, so the callback holds it weakly and checks
        // it.
        engine::Weak<engine::Node> node(&status);
        engine::Engine::Get().Tweens().Scale(status, COUNTDOWN_SCALE, COUNTDOWN_LEG_SECONDS).OnComplete([node] {
            if (node) engine::Engine::Get().Tweens().Scale(*node.Get(), 1.0f, COUNTDOWN_LEG_SECONDS);
        });
    };
    for (const char* digit : {"3", "2", "1"}) {
        Vibrate();
        txtStatus->text = digit;
        pulse();
        co_await engine::WaitSeconds{1.0f};
    }
    Vibrate();
    txtStatus->text = LanguageControl::Localise("go");
    auto& tweens = engine::Engine::Get().Tweens();
    // The three moves run one after another. A wait that yields false ends the routine, and play
    // does not begin.
    if (!co_await engine::WaitTween{tweens.Scale(status, COUNTDOWN_SCALE, COUNTDOWN_LEG_SECONDS)}) co_return;
    if (!co_await engine::WaitTween{tweens.Scale(status, 1.0f, COUNTDOWN_LEG_SECONDS)}) co_return;
    if (!co_await engine::WaitTween{tweens.LocalMoveY(status, STATUS_RISE_HEIGHT, STATUS_RISE_SECONDS)}) co_return;
    BeginPlay();
}

void BonusManager::BeginPlay() {
    PlaySound("start");
    // Activated before SetQuestion, which hides it again when the deck is too small.
    if (playGround) playGround->SetActive(true);
    if (txtStatus) txtStatus->GetNode().SetActive(false);
    SetQuestion();
    UpdateDisplay();
    StartRoutine(Countdown());
}

bool BonusManager::CanAskQuestion() const {
    // Also keeps the subtraction below from wrapping around at size zero.
    if (listCurrentWords.empty()) return false;
    // After the draw the wrong options come from the words left when two or more are, and from
    // the words asked earlier otherwise.
    const size_t left = listCurrentWords.size() - 1;
    // With listTempContain empty at first, a deck of 4 yields 4 questions: two draw on the words
    // left, the last two on the 2 words set aside. A deck of 3 yields one, since then 1 word is
    // left and only 1 set aside.
    return left >= 2 || listTempContain.size() >= 2;
}

void BonusManager::SetQuestion() {
    // Answers to the previous question must not count for the next one.
    listHaveAnswer.clear();
    // A deck too small for two wrong options ends like a used-up one.
    if (!CanAskQuestion()) {
        if (outOfWords) outOfWords->SetActive(true);
        if (playGround) playGround->SetActive(false);
        Invoke("DelayFinish", OUT_OF_WORDS_SECONDS, [this] { ShowFinish(); });
        return;
    }
    // Time may run out while answers wait to be scored; ShowFinish then runs again here with the
    // updated scores.
    if (outOfTime) {
        ShowFinish();
        return;
    }
    engine::Log::Info("List before remove: " + std::to_string(listCurrentWords.size()));
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listCurrentWords.size())));
    // A copy, because the erase below would invalidate a reference into the list.
    const std::string word = listCurrentWords[pick];
    currentAnswer = LanguageControl::Localise(word);
    const std::string title = LanguageControl::Localise(GetHintOfWord(word));
    listCurrentWords.erase(std::find(listCurrentWords.begin(), listCurrentWords.end(), word));

    // Holds pointers into the two word lists, so it is filled after the erase and the push_back,
    // and neither list may change until the options are drawn.
    std::vector<const std::string*> pool;
    pool.reserve(std::max(listCurrentWords.size(), listTempContain.size()));
    if (listCurrentWords.size() >= 2) {
        listTempContain.push_back(word);
        for (const auto& w : listCurrentWords) pool.push_back(&w);
    } else {
        // The current word is not added to listTempContain in this case, or it could be drawn as a
        // wrong option.
        for (const auto& w : listTempContain) pool.push_back(&w);
    }
    // The right answer comes first. CanAskQuestion ensures at least two pool words, so the two
    // draws bring the list to three.
    std::vector<std::string> options{currentAnswer};
    options.reserve(3);
    std::vector<const std::string*> setAside;
    for (int draw = 0; draw < 2; ++draw) {
        bool found = false;
        while (!pool.empty() && !found) {
            const std::string* candidate = TakeRandom(pool);
            std::string text = LanguageControl::Localise(*candidate);
            // Compares the translated texts, as two different words can read the same in the
            // interface language.
            if (std::find(options.begin(), options.end(), text) == options.end()) {
                options.push_back(std::move(text));
                found = true;
            } else {
                // Kept across both draws. If the answer reads A and the pool reads A, A and B, the
                // options become A, B and a second A.
                setAside.push_back(candidate);
            }
        }
        // Every word left reads like one already shown: take any of them after all.
        if (!found && !setAside.empty()) options.push_back(LanguageControl::Localise(*TakeRandom(setAside)));
    }
    engine::Log::Info("List after remove: " + std::to_string(listCurrentWords.size()));
    for (HalfContentController* half : listHalfContent) {
        if (half) half->UpdateContent(title, options);
    }
}

std::string BonusManager::GetHintOfWord(const std::string& word) {
    for (const auto& hint : DataUseInGame::Data().listHintData) {
        if (hint.word == word) return hint.hint;
    }
    // A word without a hint gives an empty title source.
    return "";
}

void BonusManager::CheckAnswer(int player, const std::string& answer) {
    auto same = std::find_if(listHaveAnswer.begin(), listHaveAnswer.end(), [player](const auto& a) { return a.first == player; });
    if (same != listHaveAnswer.end()) {
        // A player who answers again replaces the earlier answer, so the list holds one entry per
        // player.
        same->second = answer;
    } else {
        listHaveAnswer.emplace_back(player, answer);
    }
    // Two entries therefore mean two different players; a single answer waits for the other.
    if (listHaveAnswer.size() > 1) Invoke("DelayAnswer", ANSWER_DELAY_SECONDS, [this] { DelayAnswer(); });
}

HalfContentController* BonusManager::HalfOf(int player) const {
    for (HalfContentController* half : listHalfContent) {
        if (half && half->playerID == player) return half;
    }
    return nullptr;
}

void BonusManager::DelayAnswer() {
    for (const auto& [player, answer] : listHaveAnswer) {
        // Answers are compared as translated text, so an option that reads the same as the right
        // one also counts.
        const bool correct = answer == currentAnswer;
        if (HalfContentController* half = HalfOf(player)) half->ShowStatus(correct, correct ? translatedCorrect : translatedIncorrect);
        if (correct) {
            if (player == 1) {
                score1 += 1;
            } else {
                score2 += 1;
            }
        }
        Vibrate();
    }
    UpdateDisplay();
    // Must come after the scoring, because it clears listHaveAnswer and replaces currentAnswer.
    SetQuestion();
    for (HalfContentController* half : listHalfContent) {
        if (half) half->RefreshButton();
    }
}

void BonusManager::UpdateDisplay() {
    auto& tweens = engine::Engine::Get().Tweens();
    // Player 1's score faces the other side of the table: it rests at scale -1, half a turn.
    const auto pulse = [&tweens](engine::ui::Text* text, int score, float rest) {
        // Lets either score display be left out.
        if (!text) return;
        text->text = std::to_string(score);
        engine::Weak<engine::Node> node(&text->GetNode());
        // Multiplying by rest keeps the sign, so the turned score grows without flipping over.
        tweens.Scale(text->GetNode(), rest * SCORE_PULSE_SCALE, SCORE_LEG_SECONDS).OnComplete([node, rest] {
            if (node) engine::Engine::Get().Tweens().Scale(*node.Get(), rest, SCORE_LEG_SECONDS);
        });
    };
    pulse(txtScore1, score1, -1.0f);
    pulse(txtScore2, score2, 1.0f);
}

engine::Routine BonusManager::Countdown() {
    int n = DataUseInGame::playTime;
    for (;;) {
        if (txtTime) txtTime->text = ConvertTime(n);
        n -= 1;
        // n is already lowered, so the sound plays as the display turns to 6 seconds. A playTime
        // below 6 never gets here with n at 5.
        if (n == 5 && audioAlert) {
            audioAlert = false;
            PlaySound("time");
        }
        if (n <= 0) {
            // Set before the panel opens, so that a SetQuestion still to come ends the game
            // instead of asking again.
            outOfTime = true;
            ShowFinish();
            co_return;
        }
        co_await engine::WaitSeconds{1.0f};
    }
}

std::string BonusManager::ConvertTime(int time) { return util::MinutesSeconds(time); }

void BonusManager::ShowFinish() {
    engine::Screen::SetOrientation(engine::Orientation::Portrait);
    if (canvasScaler) canvasScaler->referenceResolution = PORTRAIT_REFERENCE;
    // The screen returns to portrait even when there is no panel to show.
    if (!finishPanel) return;
    finishPanel->GetNode().SetActive(true);
    // Reads the scores at the time of the call, so a repeated call brings the panel up to date.
    finishPanel->SetInfo(score1 > score2 ? 1 : 2, score1, score2);
}

}  // namespace game::play
