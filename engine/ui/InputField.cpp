#include "InputField.h"

#include <algorithm>
#include <cmath>

#include "Text.h"
#include "engine/DrawContext.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "platform/InputEvent.h"

namespace engine::ui {
namespace {

/// Malformed UTF-8 (a script's bytes, a broken keyboard) becomes U+FFFD here, so every text a field
/// hands on can be shown, stored and written as JSON.
std::string Valid(std::string s) { return utf8::IsValid(s) ? s : utf8::ReplaceInvalid(s); }

/// Cuts s to limit user-perceived characters (0 = no limit); true when something was cut.
bool ApplyLimit(std::string& s, int limit) {
    return limit > 0 && utf8::TruncateGraphemes(s, static_cast<size_t>(limit));
}

}  // namespace

void InputField::Awake() { Store(std::move(text_)); }

void InputField::Store(std::string value) {
    text_ = std::move(value);
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetActive(text_.empty());
}

void InputField::SetTextWithoutNotify(std::string value) {
    value = Valid(std::move(value));
    ApplyLimit(value, characterLimit);
    Store(std::move(value));
}

void InputField::SetText(std::string value) {
    value = Valid(std::move(value));
    ApplyLimit(value, characterLimit);
    if (value == text_) {
        Store(std::move(value));  // keeps placeholder and label in step with fields set directly
        return;
    }
    Store(std::move(value));
    onValueChanged.Invoke(text_);
}

void InputField::SetTextAsTyped(const std::string& value) {
    std::string limited = Valid(value);
    const bool cut = ApplyLimit(limited, characterLimit);
    Store(std::move(limited));
    if (cut) onLimitReached.Invoke();
    onValueChanged.Invoke(text_);
    // Typing ends with the field left, as a player's Enter would.
    if (focused_) {
        focused_ = false;
        if (Engine::Exists() && Engine::Get().Events().Selected() == this) Engine::Get().Events().SetSelected(nullptr);
    }
    onEndEdit.Invoke(text_);
}

bool InputField::Append(std::string_view typed, std::string& into) const {
    std::string next = into;
    next.reserve(into.size() + typed.size());
    for (char c : typed) {
        if (!multiLine && (c == '\n' || c == '\r')) continue;
        next.push_back(c);
    }
    next = Valid(std::move(next));
    // Counted on the whole text: a mark or a joined emoji part typed after the last character
    // extends it and takes no room of its own.
    const bool cut = ApplyLimit(next, characterLimit);
    if (next.size() > into.size()) into = std::move(next);
    return cut;
}

void InputField::OnTextInput(const char* utf8) {
    if (!focused_ || !utf8 || !IsInteractable()) return;
    std::string next = text_;
    const bool dropped = Append(utf8, next);
    RestartBlink();
    const bool changed = next != text_;
    if (changed) Store(std::move(next));
    if (dropped) onLimitReached.Invoke();
    if (changed) onValueChanged.Invoke(text_);
}

void InputField::OnEditKey(int key) {
    if (!focused_) return;
    switch (static_cast<platform::Key>(key)) {
        case platform::Key::Backspace: {
            if (text_.empty() || !IsInteractable()) return;
            std::string next = text_;
            // The whole last character goes, as a player sees it: an emoji sequence, a flag, a
            // letter with its accents.
            next.resize(utf8::PreviousGraphemeBoundary(next, next.size()));
            RestartBlink();
            Store(std::move(next));
            onValueChanged.Invoke(text_);
            return;
        }
        case platform::Key::Enter:
            if (multiLine) {
                OnTextInput("\n");
            } else {
                DeactivateInputField();
            }
            return;
        case platform::Key::Escape: DeactivateInputField(); return;
        default: return;
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (!focused_) {
        focused_ = true;
        RestartBlink();
    }
    if (Engine::Exists()) Engine::Get().Events().SetSelected(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (Engine::Exists() && Engine::Get().Events().Selected() == this) Engine::Get().Events().SetSelected(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData& /*data*/) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnControlDisable() { DeactivateInputField(); }

void InputField::RestartBlink() { blinkStartSeconds_ = Time::RealtimeSinceStartup(); }

void InputField::DrawAfterChildren(DrawContext& context) {
    if (!focused_ || !textComponent || !textComponent->GetNode().ActiveInHierarchy()) return;
    const double sinceBlink = Time::RealtimeSinceStartup() - blinkStartSeconds_;
    if (std::fmod(sinceBlink, 2.0 * CARET_BLINK_HALF_PERIOD_SECONDS) >= CARET_BLINK_HALF_PERIOD_SECONDS) return;

    // The caret goes after the end of the last line. Right-to-left runs are not mirrored here.
    platform::IRenderer& renderer = context.Renderer();
    ui::Text& label = *textComponent;
    const platform::RectF box = label.GetNode().ScreenRect();
    platform::TextStyle style = label.DrawStyle();
    const size_t lastBreak = text_.rfind('\n');
    const std::string lastLine = lastBreak == std::string::npos ? text_ : text_.substr(lastBreak + 1);
    platform::TextStyle oneLine = style;
    oneLine.wrap = false;
    const Vec2 line = renderer.MeasureText(lastLine.empty() ? " " : lastLine, oneLine, 0.0f);
    const float lineWidth = lastLine.empty() ? 0.0f : std::min(line.x, box.w);
    const float blockHeight = renderer.MeasureText(text_.empty() ? " " : text_, style, box.w).y;

    float x = box.x;
    if (style.alignH == platform::TextAlignH::Center) x = box.x + (box.w + lineWidth) * 0.5f;
    if (style.alignH == platform::TextAlignH::Left) x = box.x + lineWidth;
    if (style.alignH == platform::TextAlignH::Right) x = box.x + box.w;
    float top = box.y;
    if (style.alignV == platform::TextAlignV::Middle) top = box.y + (box.h - blockHeight) * 0.5f;
    if (style.alignV == platform::TextAlignV::Bottom) top = box.y + box.h - blockHeight;
    const float caretTop = top + blockHeight - line.y;
    const Vec2 scale = label.GetNode().WorldScale();
    const float widthPx = std::max(1.0f, caretWidth * std::min(std::fabs(scale.x), std::fabs(scale.y)));
    x = std::max(box.x, std::min(x, box.x + box.w - widthPx));

    platform::Color caretColor = label.color;
    caretColor.a *= context.alpha;
    renderer.FillRect({x, caretTop, widthPx, line.y}, caretColor, 0.0f);
}

}  // namespace engine::ui
