#pragma once
#include "Selectable.h"
#include "engine/Event.h"
#include "engine/PointerEvents.h"

namespace engine::ui {

/// Fires onClick for a press and release on it (without a drag) while it is interactable.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    engine::Event<> onClick;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine::ui
