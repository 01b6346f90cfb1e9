#pragma once
// A node of the scene tree: name, active flags, rectangle transform, children and components.
//
// Life cycle of a component, written down once, here. The engine calls the hooks through its own
// non-virtual wrappers, so no subclass ever calls its parent's hook.
//
//   Awake      the first time the component's node is live (in the loaded scene or a kept root)
//              and active in the hierarchy. A scene is built whole before any Awake runs, so
//              references between its nodes are set by then.
//   OnEnable   right after Awake, and again each time node and component become active and enabled.
//   Start      once, before the component's first Update (in the next update phase).
//   Update     every frame while the node is active in the hierarchy and the component enabled.
//   OnDisable  when the node leaves the active hierarchy or the component is disabled, and before
//              OnDestroy. Leaving the active hierarchy also stops the component's routines.
//   OnDestroy  at the end of the frame in which Destroy was called, if Awake ran.
//   OnApplicationFocus / OnApplicationPause   to every awake component when the app changes state.
//
// Frame order (Engine::Frame): focus and pause changes, input, Start and Update, named timers,
// routines, tweens, main-thread queue, layout, drawing, end-of-frame routines, destruction, scene
// switch, then the settings flush that a save of the frame asked for (SettingsStore::RequestFlush;
// one write per frame). While the app is paused (in the background or without focus) a frame stops
// after the focus and pause changes: no game time passes and nothing of the rest runs until it
// resumes (the focus or pause change flushes the settings itself).
//
// Coordinates: a node's world space is screen pixels with the origin at the bottom-left corner and
// y growing upwards. Anchors, pivot and anchored position work as in common UI toolkits:
// anchors are fractions of the parent's rectangle, the pivot a fraction of the node's own.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Weak.h"
#include "platform/Geometry.h"

namespace engine {

class Component;
class Engine;
class SceneManager;

using platform::RectF;
using platform::Vec2;

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 localScale{1.0f, 1.0f};
};

class Node {
public:
    /// A detached node; attach it with AddChild. It becomes live when its new parent is live.
    static std::unique_ptr<Node> Create(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy.
    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    /// Attaches child as the last child and returns it; runs Awake/OnEnable when this node is live.
    Node& AddChild(std::unique_ptr<Node> child);
    /// Creates and attaches a child.
    Node& CreateChild(std::string name);
    /// Moves this node under newParent (last child), keeping its local values.
    void SetParent(Node& newParent);
    int SiblingIndex() const;
    /// Moves this node among its siblings; indexes past the end place it last.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Direct child by name, or null.
    Node* FindChild(std::string_view name) const;
    /// Descendant by a path of names ("Panel/btnPlay"), or null.
    Node* Find(std::string_view path) const;
    /// First descendant (depth first, this node included) with the name, or null.
    Node* FindDeep(std::string_view name, bool activeOnly = false);
    /// Names from the root down, joined by '/'.
    std::string Path() const;
    Node& Root();

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Part of the running game (in the active scene or a kept root).
    bool IsLive() const { return live_; }

    // Transform.
    RectTransform& Transform() { return rect_; }
    const RectTransform& Transform() const { return rect_; }
    Vec2 AnchoredPosition() const { return rect_.anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { rect_.anchoredPosition = position; }
    Vec2 SizeDelta() const { return rect_.sizeDelta; }
    void SetSizeDelta(Vec2 size) { rect_.sizeDelta = size; }
    Vec2 LocalScale() const { return rect_.localScale; }
    void SetLocalScale(Vec2 scale) { rect_.localScale = scale; }
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
        rect_.anchorMin = anchorMin;
        rect_.anchorMax = anchorMax;
    }
    void SetPivot(Vec2 pivot) { rect_.pivot = pivot; }
    /// Stretches over the whole parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// The node's own rectangle size (anchors and size delta applied to the parent's size).
    Vec2 Size() const;
    /// Sets sizeDelta so that Size() becomes size.
    void SetSize(Vec2 size);
    /// Position of the pivot in the parent's local space (origin at the parent's pivot).
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    /// Position of the pivot in world space.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    /// Product of the local scales from the root down.
    Vec2 WorldScale() const;
    /// The node's rectangle in world space (bottom-left origin, y up).
    RectF WorldRect() const;
    /// The node's rectangle in screen space (top-left origin, y down).
    RectF ScreenRect() const;
    /// Draw order among roots; higher draws later (on top). Only read on roots.
    int sortingOrder = 0;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        }
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            child->GetComponentsInChildren(out, includeInactive);
        }
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_) {
            if (auto* found = n->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Schedules this node and its subtree for destruction at the end of the frame.
    static void Destroy(Node* node);
    bool IsDestroyPending() const { return destroyPending_; }

    const LifetimeToken& Lifetime() const { return lifetime_; }

private:
    friend class Component;
    friend class Engine;
    friend class SceneManager;

    explicit Node(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    /// Brings every component of the subtree in line with live/active/enabled state.
    void SyncLifecycle();
    void SetLiveRecursive(bool live);
    /// Runs OnDisable/OnDestroy for the subtree and releases what the schedulers hold for it.
    void TearDown();
    std::unique_ptr<Node> DetachFromParent();
    /// Rectangle of the parent in the parent's local space (or the screen for a root).
    RectF ParentLocalRect() const;
    /// This node's rectangle in its own local space (origin at its pivot).
    RectF LocalRect() const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool destroyPending_ = false;
    bool tornDown_ = false;
    LifetimeToken lifetime_;
};

}  // namespace engine
