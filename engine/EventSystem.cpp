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
    if (clips && !inside) return;
    for (const auto& c : node.Components()) {
        if (c->Enabled() && inside && c->IsRaycastTarget()) {
            hit = &node;
            break;
        }
    }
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
    selected_ = Weak<Component>(component);
    if (auto* old = dynamic_cast<ITextInputHandler*>(previous)) old->OnDeselect();
}

void EventSystem::HandlePointer(const platform::InputEvent& event, float screenHeight) {
    using Type = platform::InputEvent::Type;
    const platform::Vec2 world{event.position.x, screenHeight - event.position.y};
    if (event.type == Type::PointerDown) {
        pressed_ = true;
        dragging_ = false;
        data_ = PointerEventData{world, world, {0, 0}};
        Node* hit = HitTest(world);
        pressNode_ = Weak<Node>(hit);
        pressHandler_.Reset();
        dragHandler_.Reset();
        Component* downHandler = nullptr;
        if (hit) {
            if (auto* h = FindHandler<IPointerDownHandler>(hit)) {
                downHandler = dynamic_cast<Component*>(h);
                h->OnPointerDown(data_);
            }
            Component* click = dynamic_cast<Component*>(FindHandler<IPointerClickHandler>(hit));
            Component* up = dynamic_cast<Component*>(FindHandler<IPointerUpHandler>(hit));
            pressHandler_ = Weak<Component>(click ? click : up ? up : downHandler);
            dragHandler_ = Weak<Component>(dynamic_cast<Component*>(FindHandler<IDragHandler>(hit)));
        }
        // A press elsewhere than the selected text field ends its editing.
        Component* textTarget = hit ? dynamic_cast<Component*>(FindHandler<ITextInputHandler>(hit)) : nullptr;
        if (textTarget != selected_.Get()) SetSelected(nullptr);
        return;
    }
    if (!pressed_) return;
    data_.delta = world - data_.position;
    data_.position = world;
    if (event.type == Type::PointerMove) {
        if (!dragging_) {
            const platform::Vec2 moved = world - data_.pressPosition;
            if (std::hypot(moved.x, moved.y) < DRAG_THRESHOLD_PX) return;
            dragging_ = true;
            if (auto* d = dynamic_cast<IDragHandler*>(dragHandler_.Get())) d->OnBeginDrag(data_);
        }
        if (auto* d = dynamic_cast<IDragHandler*>(dragHandler_.Get())) d->OnDrag(data_);
        return;
    }
    if (event.type == Type::PointerUp) {
        pressed_ = false;
        if (auto* up = dynamic_cast<IPointerUpHandler*>(pressHandler_.Get())) up->OnPointerUp(data_);
        if (dragging_) {
            if (auto* d = dynamic_cast<IDragHandler*>(dragHandler_.Get())) d->OnEndDrag(data_);
        } else if (Component* handler = pressHandler_.Get()) {
            // A click counts only when released over the node that was pressed.
            Node* hit = HitTest(world);
            bool overPressed = false;
            for (Node* n = hit; n; n = n->Parent()) {
                if (n == &handler->GetNode()) overPressed = true;
            }
            if (overPressed) {
                if (auto* click = dynamic_cast<IPointerClickHandler*>(handler)) click->OnPointerClick(data_);
            }
        }
        dragging_ = false;
        pressHandler_.Reset();
        dragHandler_.Reset();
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
