#pragma once
// Behaviour attached to a node. The hooks and their order are described at the top of Node.h.

#include <cstdint>
#include <functional>
#include <string>

#include "Node.h"
#include "Routine.h"
#include "Weak.h"

namespace engine {

class DrawContext;

/// Identifies a started routine so it can be stopped; 0 is "none".
using RoutineId = uint64_t;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, node active in the hierarchy and live.
    bool IsActiveAndEnabled() const;

    /// Starts a routine; it runs at once up to its first wait. Stops with the node's deactivation.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Runs action once after delaySeconds of game time; a pending run of the same name stays too.
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> action);
    /// Cancels every pending run with this name.
    void CancelInvoke(const std::string& name);
    /// Cancels every pending run of this component.
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    const LifetimeToken& Lifetime() const { return lifetime_; }

    /// Hit testing: true when a press on the node's rectangle lands on this component's node.
    virtual bool IsRaycastTarget() const { return false; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// Drawing, in tree order: Draw before the children, DrawAfterChildren after them.
    virtual void Draw(DrawContext& /*context*/) {}
    virtual void DrawAfterChildren(DrawContext& /*context*/) {}
    /// Layout pass, only for components that set wantsLayout: OnPreLayout parents before children
    /// (sizes that flow down, like the screen scaler), OnLayout children before parents (sizes that
    /// flow up, like layout groups and fitters).
    virtual void OnPreLayout() {}
    virtual void OnLayout() {}
    /// Set in a constructor by components that take part in the layout pass.
    bool wantsLayout = false;

    /// Class-level instance rules (engine/Instance.h): claimed just before Awake (false: this one
    /// does not wake) and released just after OnDestroy.
    virtual bool ClaimInstance() { return true; }
    virtual void ReleaseInstance() {}

private:
    friend class Node;
    friend class Engine;
    friend class EventSystem;

    void CallAwake();
    void CallEnable();
    void CallDisable(bool stopRoutines);
    void CallStartIfNeeded();
    void CallUpdate();
    void CallDestroy();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    LifetimeToken lifetime_;
};

}  // namespace engine
