/*
 * Fills a text display from the language table by key, shortly after each enable and again when
 * LanguageControl redraws its registered labels.
 */
#include "LocalizedLabel.h"

#include "LanguageControl.h"
#include "engine/ui/Text.h"
#include "game/util/TextCase.h"

namespace game::language {

void LocalizedLabel::SetText() {
    if (!text) text = GetNode().GetComponent<engine::ui::Text>();
    std::string value = text && LanguageControl::instance ? LanguageControl::instance->GetStringByKey(idString) : "";
    if (style == Style::UpperCase) value = util::TextCase::Upper(value);
    if (style == Style::LowerCase) value = util::TextCase::Lower(value);
    // Also covers a missing display or language control, as both give an empty value, so text is
    // not null below.
    if (value.empty()) return;
    text->text = value;
}

void LocalizedLabel::OnEnable() { pending_ = StartRoutine(DelayedSetText()); }

void LocalizedLabel::OnDisable() {
    if (pending_) StopRoutine(pending_);
    pending_ = 0;
}

engine::Routine LocalizedLabel::DelayedSetText() {
    co_await engine::WaitRealtime{SHOW_DELAY_SECONDS};
    // The routine is past its wait, so OnDisable has nothing left to stop.
    pending_ = 0;
    SetText();
}

void LocalizedLabel::Start() {
    // Registration lasts until OnDestroy, so a disabled label is still updated on a language
    // change.
    if (LanguageControl::instance) LanguageControl::instance->AddListLabel(this);
}

void LocalizedLabel::OnDestroy() {
    if (pending_) StopRoutine(pending_);
    if (LanguageControl::instance) LanguageControl::instance->RemoveListLabel(this);
}

}  // namespace game::language
