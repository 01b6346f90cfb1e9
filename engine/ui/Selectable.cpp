/*
 * Decides whether a control can be used and tints its graphic to match, with disabled taking
 * precedence over pressed. The tint is derived afresh on each call, so a flag that changes back
 * needs no undoing.
 */
#include "Selectable.h"

#include "CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

void Selectable::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyTint();
}

Graphic* Selectable::TintTarget() const {
    if (!useColorTint) return nullptr;
    return targetGraphic ? targetGraphic : GetNode().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* target = TintTarget();
    if (!target) return;
    if (!IsInteractable()) {
        target->tintMultiplier = disabledColor;
    } else if (pressed_) {
        target->tintMultiplier = pressedColor;
    } else {
        target->tintMultiplier = normalColor;
    }
}

void Selectable::OnDisable() {
    pressed_ = false;
    // Written directly because ApplyTint would choose disabledColor for a control that is not
    // interactable.
    if (Graphic* target = TintTarget()) target->tintMultiplier = normalColor;
    OnControlDisable();
}

}  // namespace engine::ui
