#pragma once
// On-line translation of one text display into the saved record's language. No screen places one
// yet; a layout can bind StartTranslate to whatever should trigger it.

#include <string>

#include "game/content/LanguageTypes.h"
#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace game::language {

class Translator : public engine::Component {
public:
    /// The display; replaced at the first frame by the text display on this component's own node.
    engine::ui::Text* txtWord = nullptr;
    /// The display's text when the component came to life.
    std::string originalText;
    /// The display's text is set by code: each translation starts from what it shows then.
    bool isDynamicText = false;
    /// Translate at most once in the component's life.
    bool translateOneTime = false;
    /// Language of the last translation shown.
    Language cachedLanguage = Language::NONE;
    std::string translatedText;
    /// Translations started from the displayed text.
    int onetimeMark = 0;

    /// Starts (or restarts) the translation of the display. The display is hidden until a reply
    /// has been shown; a failed request leaves it hidden.
    void StartTranslate();

protected:
    void Awake() override;
    void Start() override;
    /// Drops every translate handler of the event bus, whoever registered it.
    void OnDestroy() override;

private:
    engine::Routine Translate(std::string text);
    engine::ui::Text* Display();

    /// The request routine started last (stopping one that has ended does nothing).
    engine::RoutineId routine_ = 0;
};

}  // namespace game::language
