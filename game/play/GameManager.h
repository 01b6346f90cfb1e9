#pragma once
// Runs one turn: landscape, the intro countdown, words drawn without replacement, the timer, the
// answers (tilt or manual) and the hand-over to the results.

#include <string>
#include <vector>

#include "engine/Instance.h"
#include "game/content/WordFinish.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game::play {

class FinishPanel;
class ImageFade;

class GameManager : public engine::Instance<GameManager, engine::InstanceRule::NewestReplaces> {
public:

    // Scene references.
    engine::ui::Text* txtStatus = nullptr;
    engine::ui::Text* txtTime = nullptr;
    engine::ui::Text* txtResult = nullptr;
    engine::ui::Button* btnFinish = nullptr;
    engine::ui::Button* btnSkip = nullptr;
    engine::ui::Button* btnCorrect = nullptr;
    FinishPanel* finishPanel = nullptr;
    engine::Node* playPart = nullptr;
    engine::ui::Image* imgStatus = nullptr;
    engine::ui::Image* imgBG = nullptr;
    engine::ui::Image* imgTime = nullptr;
    std::string spCorrect;
    std::string spIncorrect;
    engine::Node* imgLoading = nullptr;
    ImageFade* fadeImage = nullptr;

    // State.
    std::vector<std::string>* listCurrentWords = nullptr;  ///< the chosen deck's own word list
    std::vector<std::string> listTranslatedCurrentWords;   ///< the draw pool
    std::vector<std::string> listRandomWord;               ///< the used pile
    std::vector<content::WordFinish> listWordStatus;       ///< answers in answer order
    std::string currentWord;
    bool canPlay = false;
    bool overtime = false;
    std::string translatedCorrect;
    std::string translatedIncorrect;
    std::string translatedText;  ///< the last on-line translation
    int countTranslated = 0;     ///< on-line translation replies counted
    std::vector<std::string> listHexBG{"#F9B4C7", "#7D60C4", "#FFA749", "#97D8F4"};
    bool audioAlert = true;

    static constexpr float BADGE_SECONDS = 0.5f;
    static constexpr float PULSE_SCALE = 2.5f;
    static constexpr float PULSE_LEG_SECONDS = 0.5f;
    static constexpr float STATUS_RISE_HEIGHT = 255.0f;
    static constexpr float STATUS_RISE_SECONDS = 0.25f;

    /// Records the word on screen with its status (1 guessed, 0 passed); runs before SetNewWord.
    void AddWord(int32_t stat);
    void SetNewWord();
    void ShowImageStatus(int32_t status);
    void Correct();
    void Skip();
    void Finish();
    static std::string ConvertTime(int time);
    /// Translates the deck's words and the two banner words on line, all requests at once; the
    /// turn starts once as many replies as the deck has words were counted (GameManagerTranslate.cpp).
    void TranslateListWord();

protected:
    void Start() override;

private:
    void GetListWordTopic();
    std::string GetRandomWord();
    engine::Routine Intro();
    engine::Routine Timer();
    void Pulse();
    void Answer(int32_t status, const char* sound);
    engine::Routine TranslateWord(std::string word);
};

}  // namespace game::play
