#pragma once
// Interfaces a component implements to receive pointer input from the event system.

#include "platform/Geometry.h"

namespace engine {

/// Positions are in world space (pixels, bottom-left origin, y up).
struct PointerEventData {
    platform::Vec2 position;
    platform::Vec2 pressPosition;
    platform::Vec2 delta;  ///< movement since the previous event
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// A press and release on the same handler without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// Drags go to the nearest handler above the pressed node once the pointer moved past a threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

/// Receives typed text and editing keys while selected (after a click on it).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const char* utf8) = 0;
    virtual void OnEditKey(int key) = 0;  ///< a platform::Key value
    virtual void OnDeselect() {}
};

}  // namespace engine
