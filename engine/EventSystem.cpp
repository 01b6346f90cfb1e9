/*
 * Follows each pointer from its down to its up and turns it into down, up, click and drag calls on
 * components; key presses and typed text go to the selected one. A down finds the topmost raycast
 * target, climbs its parents for handlers and stores them in a Press. Later moves and the up look
 * that Press up by pointer id and are ignored when there is none. Stored handlers are weak
 * references, fetched again when an event needs them.
 */
#include "EventSystem.h"

#include <cmath>

#include "Component.h"
#include "Node.h"
#include "ui/CanvasGroup.h"
#include "ui/RectMask.h"
#include "SceneManager.h"

namespace engine {
namespace {

/// Last raycast target containing point, in draw order, honouring clipping masks.
void HitWalk(Node& node, platform::Vec2 point, Node*& hit) {
    if (!node.ActiveInHierarchy()) return;
    if (const auto* group = node.GetComponent<ui::CanvasGroup>(); group && group->Enabled() && !group->blocksRaycasts) return;
    const bool clips = node.GetComponent<ui::RectMask>() != nullptr && node.GetComponent<ui::RectMask>()->Enabled();
    const bool inside = node.WorldRect().Contains(point);
    // Only a mask cuts off the children here; without one, a child reaching outside its parent's
    // rectangle can still be hit.
    if (clips && !inside) return;
    for (const auto& c : node.Components()) {
        if (c->Enabled() && inside && c->IsRaycastTarget()) {
            hit = &node;
            break;
        }
    }
    // Children come after their parent and overwrite hit, so of two overlapping siblings the later
    // one wins, as it is also drawn on top.
    for (int i = 0; i < node.ChildCount(); ++i) HitWalk(*node.Child(i), point, hit);
}

}  // namespace

Node* EventSystem::HitTest(platform::Vec2 worldPosition) const {
    scenes_.CollectRoots(roots_);
    Node* hit = nullptr;
    for (Node* root : roots_) HitWalk(*root, worldPosition, hit);
    return hit;
}

template <class T>
T* EventSystem::FindHandler(Node* from) {
    // Starts at the hit node itself, so a label inside a button finds the button's handler one
    // step up; the nearest active and enabled component wins.
    for (Node* n = from; n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<T*>(c.get())) return handler;
        }
    }
    return nullptr;
}

Component* EventSystem::Selected() const { return selected_.Get(); }

void EventSystem::SetSelected(Component* component) {
    Component* previous = selected_.Get();
    if (previous == component) return;
    // Stored before OnDeselect runs, so a hook that asks Selected() gets the new component, and
    // setting that one again returns early.
    selected_ = Weak<Component>(component);
    if (auto* old = dynamic_cast<ITextInputHandler*>(previous)) old->OnDeselect();
}

EventSystem::Press* EventSystem::FindPress(int pointerId) {
    for (Press& press : pressed_) {
        if (press.pointerId == pointerId) return &press;
    }
    return nullptr;
}

bool EventSystem::IsDraggedByOther(const Component* handler, int pointerId) const {
    if (!handler) return false;
    for (const Press& press : pressed_) {
        if (press.pointerId != pointerId && press.dragHandler.Get() == handler) return true;
    }
    return false;
}

void EventSystem::HandlePointer(const platform::InputEvent& event, float screenHeight) {
    using Type = platform::InputEvent::Type;
    // Events measure y down from the top, the world measures it up: at height 1080, y 100 becomes
    // 980.
    const platform::Vec2 world{event.position.x, screenHeight - event.position.y};
    if (event.type == Type::PointerDown) {
        PointerDown(event.pointerId, world);
        return;
    }
    Press* press = FindPress(event.pointerId);
    if (!press) return;
    if (event.type == Type::PointerUp) {
        PointerUp(*press, world);
        return;
    }
    press->data.delta = world - press->data.position;
    press->data.position = world;
    if (event.type == Type::PointerMove) {
        if (!press->dragging) {
            // Travel counts from the press point, while delta covers only the last move: with
            // three moves of 4 px to the right, the drag starts on the third at 12 px with a delta
            // of 4. Exactly 10 px is enough.
            const platform::Vec2 moved = world - press->data.pressPosition;
            if (std::hypot(moved.x, moved.y) < DRAG_THRESHOLD_PX) return;
            press->dragging = true;
            if (auto* d = dynamic_cast<IDragHandler*>(press->dragHandler.Get())) d->OnBeginDrag(press->data);
        }
        if (auto* d = dynamic_cast<IDragHandler*>(press->dragHandler.Get())) d->OnDrag(press->data);
    }
}

void EventSystem::CancelAllPresses() {
    while (!pressed_.empty()) {
        Press& press = pressed_.back();
        const platform::Vec2 at = press.data.position;
        PointerUp(press, at, /*mayClick=*/false);
    }
}

void EventSystem::PointerDown(int pointerId, platform::Vec2 world) {
    // A down for a pointer still held (its up was lost) starts that pointer afresh.
    // It lets go of what it held without clicking it.
    if (Press* stale = FindPress(pointerId)) {
        const platform::Vec2 at = stale->data.position;
        PointerUp(*stale, at, /*mayClick=*/false);
    }
    Press press;
    press.pointerId = pointerId;
    press.data = PointerEventData{world, world, {0, 0}};
    Node* hit = HitTest(world);
    Component* downHandler = nullptr;
    if (hit) {
        if (auto* h = FindHandler<IPointerDownHandler>(hit)) {
            downHandler = dynamic_cast<Component*>(h);
            h->OnPointerDown(press.data);
        }
        Component* click = dynamic_cast<Component*>(FindHandler<IPointerClickHandler>(hit));
        Component* up = dynamic_cast<Component*>(FindHandler<IPointerUpHandler>(hit));
        // One component gets both up and click, so a click handler is preferred, then an up
        // handler, then the one that took the down.
        press.handler = Weak<Component>(click ? click : up ? up : downHandler);
        Component* drag = dynamic_cast<Component*>(FindHandler<IDragHandler>(hit));
        if (!IsDraggedByOther(drag, pointerId)) press.dragHandler = Weak<Component>(drag);
    }
    // A press elsewhere than the selected text field ends its editing.
    Component* textTarget = hit ? dynamic_cast<Component*>(FindHandler<ITextInputHandler>(hit)) : nullptr;
    if (textTarget != selected_.Get()) SetSelected(nullptr);
    pressed_.push_back(std::move(press));
}

void EventSystem::PointerUp(Press& pressRef, platform::Vec2 world, bool mayClick) {
    // Handlers may press or release other pointers: work on a copy taken out of the list first.
    Press press = std::move(pressRef);
    // The index comes from the address, so pressRef must be an element of pressed_, not a copy;
    // moving its content out left the slot in place.
    pressed_.erase(pressed_.begin() + (&pressRef - pressed_.data()));
    press.data.delta = world - press.data.position;
    press.data.position = world;
    if (auto* up = dynamic_cast<IPointerUpHandler*>(press.handler.Get())) up->OnPointerUp(press.data);
    // A press that became a drag ends here and never clicks, even when released over its own node.
    if (press.dragging) {
        if (auto* d = dynamic_cast<IDragHandler*>(press.dragHandler.Get())) d->OnEndDrag(press.data);
        return;
    }
    Component* handler = press.handler.Get();
    if (!handler || !mayClick) return;
    // A click counts only when released over the node that was pressed.
    Node* hit = HitTest(world);
    bool overPressed = false;
    // The hit may be a child of the pressed node, such as a label in a button, so its ancestors
    // count too.
    for (Node* n = hit; n; n = n->Parent()) {
        if (n == &handler->GetNode()) overPressed = true;
    }
    if (overPressed) {
        if (auto* click = dynamic_cast<IPointerClickHandler*>(handler)) click->OnPointerClick(press.data);
    }
}

void EventSystem::HandleKey(const platform::InputEvent& event) {
    if (event.type != platform::InputEvent::Type::KeyDown) return;
    if (auto* text = dynamic_cast<ITextInputHandler*>(selected_.Get())) text->OnEditKey(static_cast<int>(event.key));
}

void EventSystem::HandleText(const platform::InputEvent& event) {
    if (auto* text = dynamic_cast<ITextInputHandler*>(selected_.Get())) text->OnTextInput(event.text.c_str());
}

}  // namespace engine
