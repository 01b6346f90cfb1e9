/*
 * Turns pointer events into the pressed state and onClick; releasing clears the state even if the
 * button is no longer interactable.
 */
#include "Button.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEventData& /*data*/) {
    if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(const PointerEventData& /*data*/) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
