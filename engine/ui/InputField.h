#pragma once
#include <string>
#include <string_view>

#include "Selectable.h"
#include "engine/Event.h"
#include "engine/PointerEvents.h"

namespace engine::ui {

class Text;

/// A one-line (or multi-line) text entry. A click focuses it and shows a blinking caret after the
/// text; typed text is appended, Backspace removes the last character (a whole emoji sequence or
/// accented letter), Enter (one-line) and Escape end the editing, as does a press elsewhere.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    /// Shows the text; its text is kept equal to the field's.
    ui::Text* textComponent = nullptr;
    /// Shown while the text is empty.
    Node* placeholder = nullptr;
    /// Maximum length in user-perceived characters (grapheme clusters: a family emoji, a flag or a
    /// letter with its accents is one); 0 is no limit. Never cuts inside a character.
    int characterLimit = 0;
    /// False: Enter ends the editing and typed line breaks are dropped.
    bool multiLine = false;
    /// Width of the caret in reference pixels.
    float caretWidth = 3.0f;
    /// Seconds (real time) the caret is shown, then hidden, while focused.
    static constexpr double CARET_BLINK_HALF_PERIOD_SECONDS = 0.53;

    /// Fires with the new text after every change made by typing or SetText.
    engine::Event<const std::string&> onValueChanged;
    /// Fires with the text when an editing ends (Enter, Escape, deselection, SetTextAsTyped).
    engine::Event<const std::string&> onEndEdit;
    /// Fires when typed characters were dropped because of characterLimit.
    engine::Event<> onLimitReached;

    const std::string& Text() const { return text_; }
    const std::string& GetText() const { return text_; }
    /// Sets the text (cut to characterLimit) and fires onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    /// Replaces the text as if the player had typed it and finished: the limit applies (firing
    /// onLimitReached when it cuts), then onValueChanged and onEndEdit fire once each.
    void SetTextAsTyped(const std::string& value);

    bool IsFocused() const { return focused_; }
    /// Focuses the field as a click does (when interactable).
    void ActivateInputField();
    /// Ends the editing as Enter does; nothing when not focused.
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void OnTextInput(const char* utf8) override;
    void OnEditKey(int key) override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnControlDisable() override;
    void DrawAfterChildren(DrawContext& context) override;

private:
    /// Stores value (already limited) and updates the shown text and the placeholder.
    void Store(std::string value);
    /// Appends typed text under the limit; true when characters were dropped.
    bool Append(std::string_view typed, std::string& into) const;
    void RestartBlink();

    std::string text_;
    bool focused_ = false;
    double blinkStartSeconds_ = 0.0;
};

}  // namespace engine::ui
