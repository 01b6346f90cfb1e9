#pragma once
// Runs a duo game: two players on the halves of a landscape screen race to pick which of three
// deck words a hint describes. A countdown, then questions until the clock runs out, the deck is
// used up or a player presses finish; then the results.

#include <string>
#include <utility>
#include <vector>

#include "engine/Instance.h"

namespace engine::ui {
class Button;
class CanvasScaler;
class Text;
}  // namespace engine::ui

namespace game::play {

class FinishBonus;
class HalfContentController;

class BonusManager : public engine::Instance<BonusManager, engine::InstanceRule::NewestReplaces> {
public:

    /// Fewest words a deck needs for a duo game: every question wants two other words as its
    /// wrong options. The deck detail panel greys the duo button below it.
    static constexpr size_t MIN_WORDS = 4;
    static constexpr float COUNTDOWN_SCALE = 2.0f;
    static constexpr float COUNTDOWN_LEG_SECONDS = 0.5f;
    static constexpr float STATUS_RISE_HEIGHT = 255.0f;
    static constexpr float STATUS_RISE_SECONDS = 0.25f;
    static constexpr float ANSWER_DELAY_SECONDS = 0.2f;
    static constexpr float OUT_OF_WORDS_SECONDS = 2.0f;
    static constexpr float SCORE_PULSE_SCALE = 1.5f;
    static constexpr float SCORE_LEG_SECONDS = 0.25f;

    // Scene references.
    std::vector<HalfContentController*> listHalfContent;
    engine::ui::Text* txtScore1 = nullptr;
    engine::ui::Text* txtScore2 = nullptr;
    engine::ui::Text* txtTime = nullptr;
    engine::ui::Text* txtStatus = nullptr;
    engine::ui::Button* btnFinish = nullptr;
    engine::ui::CanvasScaler* canvasScaler = nullptr;
    std::vector<engine::Node*> listTransformHalf;  ///< left first
    FinishBonus* finishPanel = nullptr;
    engine::Node* playGround = nullptr;
    engine::Node* outOfWords = nullptr;

    // State.
    std::vector<std::string> listCurrentWords;  ///< the deck's words not asked yet (a copy)
    std::vector<std::string> listTempContain;   ///< asked early on: wrong options for the last questions
    std::string currentAnswer;                  ///< the current question's word, localised
    /// Answers to the current question: player id and the chosen text, in the order they came.
    std::vector<std::pair<int, std::string>> listHaveAnswer;
    int score1 = 0;
    int score2 = 0;
    bool outOfTime = false;
    std::string translatedCorrect;
    std::string translatedIncorrect;
    bool audioAlert = true;

    /// Records a player's answer; once both players have answered they are resolved 0.2 s later.
    void CheckAnswer(int player, const std::string& answer);
    /// Asks the next question, or ends the game when no question is left.
    void SetQuestion();
    /// Turns to portrait and shows the results with the current scores.
    void ShowFinish();
    /// The hint of a deck word, or "" when it has none.
    static std::string GetHintOfWord(const std::string& word);
    static std::string ConvertTime(int time);

protected:
    void Start() override;

private:
    void SetWidth();
    void GetListWordTopic();
    engine::Routine StartGame();
    engine::Routine Countdown();
    void BeginPlay();
    void DelayAnswer();
    void UpdateDisplay();
    /// Draws the two wrong options from pool (which it empties as it goes), each with a text
    /// unlike the answer's and each other's while such words are left.
    void DrawWrongOptions(std::vector<std::string>& pool, std::vector<std::string>& options);
    /// Whether the next question can have two wrong options.
    bool CanAskQuestion() const;
    HalfContentController* HalfOf(int player) const;
};

}  // namespace game::play
