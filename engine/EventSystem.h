#pragma once
// Turns pointer and key events into calls on the components under the pointer.
// Hit testing walks the live tree in draw order; the last raycast target whose rectangle (and every
// clipping ancestor's) contains the point is the topmost one and takes the press. Handlers are
// looked up from that node upwards.

#include <vector>

#include "PointerEvents.h"
#include "Weak.h"
#include "platform/InputEvent.h"

namespace engine {

class Component;
class Node;
class SceneManager;

class EventSystem {
public:
    explicit EventSystem(SceneManager& scenes) : scenes_(scenes) {}

    /// Screen-space event (top-left origin); screenHeight converts it to world space.
    void HandlePointer(const platform::InputEvent& event, float screenHeight);
    void HandleKey(const platform::InputEvent& event);
    void HandleText(const platform::InputEvent& event);

    /// Topmost raycast target at a world position, or null.
    Node* HitTest(platform::Vec2 worldPosition) const;
    /// The component that receives typed text, if any.
    Component* Selected() const;
    void SetSelected(Component* component);

    /// Pixels the pointer must travel before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD_PX = 10.0f;

private:
    template <class T>
    static T* FindHandler(Node* from);

    SceneManager& scenes_;
    bool pressed_ = false;
    bool dragging_ = false;
    PointerEventData data_;
    Weak<Node> pressNode_;
    Weak<Component> pressHandler_;  ///< receives up and click
    Weak<Component> dragHandler_;
    Weak<Component> selected_;
    mutable std::vector<Node*> roots_;
};

}  // namespace engine
