#include "Node.h"

#include <algorithm>

#include "Component.h"
#include "Engine.h"
#include "Log.h"

namespace engine {

std::unique_ptr<Node> Node::Create(std::string name) { return std::unique_ptr<Node>(new Node(std::move(name))); }

Node::Node(std::string name) : name_(std::move(name)), lifetime_(MakeLifetimeToken()) {}

Node::~Node() {
    // Normally torn down by the engine already; this covers trees dropped without a frame.
    if (!tornDown_) TearDown();
    *lifetime_ = false;
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    ref.SetLiveRecursive(live_);
    ref.SyncLifecycle();
    return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(Create(std::move(name))); }

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node& newParent) {
    if (&newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    for (const Node* n = &newParent; n; n = n->parent_) {
        if (n == this) {
            Log::Error("Node " + name_ + " cannot be moved under its own descendant");
            return;
        }
    }
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) {
        Log::Error("Node " + name_ + " has no parent to move from");
        return;
    }
    newParent.AddChild(std::move(self));
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const size_t cut = path.find('/');
        const std::string_view part = path.substr(0, cut);
        current = part.empty() ? current : current->FindChild(part);
        if (cut == std::string_view::npos) break;
        path.remove_prefix(cut + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDeep(std::string_view name, bool activeOnly) {
    if (activeOnly && !activeInHierarchy_) return nullptr;
    if (name_ == name) return this;
    for (const auto& child : children_) {
        if (Node* found = child->FindDeep(name, activeOnly)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

Node& Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SyncLifecycle();
}

void Node::SetLiveRecursive(bool live) {
    live_ = live;
    for (auto& child : children_) child->SetLiveRecursive(live);
}

void Node::SyncLifecycle() {
    if (destroyPending_ && tornDown_) return;
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Components may add or remove siblings and children from their hooks: walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (live_ && activeInHierarchy_) {
            c.CallAwake();
            if (c.enabled_ && activeInHierarchy_) c.CallEnable();
        } else if (c.enableCalled_) {
            c.CallDisable(/*stopRoutines=*/true);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SyncLifecycle();
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (live_ && activeInHierarchy_) {
        ref.CallAwake();
        if (ref.enabled_ && activeInHierarchy_) ref.CallEnable();
    }
}

void Node::Destroy(Node* node) {
    if (!node || node->destroyPending_) return;
    node->destroyPending_ = true;
    if (Engine::Exists()) {
        Engine::Get().ScheduleDestroy(node);
    }
}

void Node::TearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    for (auto& c : components_) {
        if (c->enableCalled_) c->CallDisable(/*stopRoutines=*/true);
    }
    for (auto& c : components_) c->CallDestroy();
    for (auto& child : children_) child->TearDown();
    if (Engine::Exists()) Engine::Get().Tweens().KillTweensOf(*this);
    live_ = false;
}

// --- Transform -----------------------------------------------------------------------------------

RectF Node::ParentLocalRect() const {
    if (parent_) return parent_->LocalRect();
    // A root sits on the screen: its parent rectangle is the screen with the origin at the corner.
    const float w = Engine::Exists() && Engine::Get().Services().renderer
                        ? static_cast<float>(Engine::Get().Services().renderer->Width())
                        : 0.0f;
    const float h = Engine::Exists() && Engine::Get().Services().renderer
                        ? static_cast<float>(Engine::Get().Services().renderer->Height())
                        : 0.0f;
    return {0.0f, 0.0f, w, h};
}

Vec2 Node::Size() const {
    const RectF parent = ParentLocalRect();
    return {(rect_.anchorMax.x - rect_.anchorMin.x) * parent.w + rect_.sizeDelta.x,
            (rect_.anchorMax.y - rect_.anchorMin.y) * parent.h + rect_.sizeDelta.y};
}

void Node::SetSize(Vec2 size) {
    const RectF parent = ParentLocalRect();
    rect_.sizeDelta = {size.x - (rect_.anchorMax.x - rect_.anchorMin.x) * parent.w,
                       size.y - (rect_.anchorMax.y - rect_.anchorMin.y) * parent.h};
}

void Node::Stretch(float left, float bottom, float right, float top) {
    rect_.anchorMin = {0, 0};
    rect_.anchorMax = {1, 1};
    rect_.pivot = {0.5f, 0.5f};
    rect_.sizeDelta = {-(left + right), -(bottom + top)};
    rect_.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

RectF Node::LocalRect() const {
    const Vec2 size = Size();
    return {-rect_.pivot.x * size.x, -rect_.pivot.y * size.y, size.x, size.y};
}

Vec2 Node::LocalPosition() const {
    const RectF parent = ParentLocalRect();
    const Vec2 anchorMinPt{parent.x + rect_.anchorMin.x * parent.w, parent.y + rect_.anchorMin.y * parent.h};
    const Vec2 anchorMaxPt{parent.x + rect_.anchorMax.x * parent.w, parent.y + rect_.anchorMax.y * parent.h};
    const Vec2 reference{anchorMinPt.x + (anchorMaxPt.x - anchorMinPt.x) * rect_.pivot.x,
                         anchorMinPt.y + (anchorMaxPt.y - anchorMinPt.y) * rect_.pivot.y};
    return reference + rect_.anchoredPosition;
}

void Node::SetLocalPosition(Vec2 position) {
    rect_.anchoredPosition = rect_.anchoredPosition + (position - LocalPosition());
}

Vec2 Node::WorldScale() const {
    Vec2 scale = rect_.localScale;
    for (const Node* n = parent_; n; n = n->parent_) scale = scale * n->rect_.localScale;
    return scale;
}

Vec2 Node::WorldPosition() const {
    if (!parent_) return LocalPosition();
    return parent_->WorldPosition() + LocalPosition() * parent_->WorldScale();
}

void Node::SetWorldPosition(Vec2 position) {
    if (!parent_) {
        SetLocalPosition(position);
        return;
    }
    const Vec2 parentScale = parent_->WorldScale();
    const Vec2 parentPos = parent_->WorldPosition();
    const Vec2 local{parentScale.x != 0 ? (position.x - parentPos.x) / parentScale.x : 0.0f,
                     parentScale.y != 0 ? (position.y - parentPos.y) / parentScale.y : 0.0f};
    SetLocalPosition(local);
}

RectF Node::WorldRect() const {
    const RectF local = LocalRect();
    const Vec2 scale = WorldScale();
    const Vec2 pos = WorldPosition();
    RectF r{pos.x + local.x * scale.x, pos.y + local.y * scale.y, local.w * scale.x, local.h * scale.y};
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    return r;
}

RectF Node::ScreenRect() const {
    const RectF world = WorldRect();
    const float screenH = Engine::Exists() && Engine::Get().Services().renderer
                              ? static_cast<float>(Engine::Get().Services().renderer->Height())
                              : 0.0f;
    return {world.x, screenH - (world.y + world.h), world.w, world.h};
}

}  // namespace engine
