/*
 * Sends a display's text to the translation service and puts the joined reply back into the same
 * display. StartTranslate hides the display, picks the text to send and starts the Translate
 * routine, which shows the display again after a readable reply. cachedLanguage changes only on
 * success, so after a failure the next call still sees the earlier language.
 */
#include "Translator.h"

#include "TranslationReply.h"
#include "TranslationRequest.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "game/content/DataUseInGame.h"
#include "game/services/ManagerEvent.h"

namespace game::language {

void Translator::Awake() {
    // Kept because a translation overwrites the display, and a change of language has to start
    // from the source text again.
    if (const engine::ui::Text* display = Display()) originalText = display->text;
}

void Translator::Start() {
    if (auto* own = GetNode().GetComponent<engine::ui::Text>()) txtWord = own;
}

void Translator::OnDestroy() { services::ManagerEvent::RemoveEvent(services::EventCMD::EVENT_TRANSLATE); }

engine::ui::Text* Translator::Display() {
    // A display on this node takes precedence; txtWord is the fallback.
    if (auto* own = GetNode().GetComponent<engine::ui::Text>()) return own;
    return txtWord;
}

void Translator::StartTranslate() {
    if (translateOneTime && onetimeMark > 0) return;
    engine::ui::Text* display = txtWord ? txtWord : Display();
    if (!display) {
        engine::Log::Error("Can't translate:" + GetNode().Name());
        return;
    }
    display->SetEnabled(false);
    // The display is already hidden at this point, even though no request is sent for an inactive
    // node.
    if (!GetNode().ActiveInHierarchy()) return;
    StopRoutine(routine_);  // a reply still on its way is never used
    if (!isDynamicText && cachedLanguage != content::DataUseInGame::Data().currentLanguage) {
        // A fixed text in a new language is translated from its original and not from an earlier
        // translation.
        routine_ = StartRoutine(Translate(originalText));
        return;
    }
    ++onetimeMark;
    routine_ = StartRoutine(Translate(display->text));
}

// text is taken by value because the routine outlives the call that started it.
engine::Routine Translator::Translate(std::string text) {
    std::optional<std::vector<std::string>> pieces;
    if (const auto request = TranslationRequest::Make(TranslationRequest::SOURCE_AUTO, text)) {
        const platform::HttpResponse response = co_await engine::WebGet(*request);
        if (response.Ok()) pieces = TranslationReply::Read(response.body);
    }
    if (!pieces) {
        engine::Log::Error("Can't translate:" + GetNode().Name());
        co_return;
    }
    translatedText.clear();
    for (const std::string& piece : *pieces) translatedText += piece;
    // Looked up after the wait, since Start may have set txtWord in the meantime.
    engine::ui::Text* display = txtWord ? txtWord : Display();
    if (!display) co_return;
    display->text = translatedText;
    display->SetEnabled(true);
    cachedLanguage = content::DataUseInGame::Data().currentLanguage;
}

}  // namespace game::language
