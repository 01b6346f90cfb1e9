#pragma once
// Turns pointer and key events into calls on the components under the pointer.
// Hit testing walks the live tree in draw order; the last raycast target whose rectangle (and every
// clipping ancestor's) contains the point is the topmost one and takes the press. Handlers are
// looked up from that node upwards.
// Every pointer (the mouse, each finger) is followed on its own from its down to its up: two fingers
// pressing two buttons in the same frame press both, and each release clicks only what that finger
// pressed.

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
    explicit EventSystem(SceneManager& scenes) : scenes_(scenes) { pressed_.reserve(MAX_EXPECTED_POINTERS); }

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
    /// Room kept for this many pointers at once, so pressing allocates nothing.
    static constexpr size_t MAX_EXPECTED_POINTERS = 10;
    /// Lets go of every pressed pointer without clicking anything (the app leaving the screen).
    void CancelAllPresses();
    /// Number of pointers pressed right now.
    int PressedCount() const { return static_cast<int>(pressed_.size()); }

private:
    /// One pressed pointer, from its down to its up.
    struct Press {
        int pointerId = 0;
        bool dragging = false;
        PointerEventData data;
        Weak<Component> handler;  ///< receives up and click
        Weak<Component> dragHandler;
    };

    template <class T>
    static T* FindHandler(Node* from);
    Press* FindPress(int pointerId);
    void PointerDown(int pointerId, platform::Vec2 world);
    void PointerUp(Press& press, platform::Vec2 world, bool mayClick = true);
    /// True when another pressed pointer already drags handler (a second finger does not fight
    /// the first over one scroll view).
    bool IsDraggedByOther(const Component* handler, int pointerId) const;

    SceneManager& scenes_;
    std::vector<Press> pressed_;
    Weak<Component> selected_;
    mutable std::vector<Node*> roots_;
};

}  // namespace engine
