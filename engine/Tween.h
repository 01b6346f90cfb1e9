#pragma once
// Tweens of a node's scale and position, and of any float bound to a node. A tween is dropped
// without its completion when its node is destroyed, and when the component it is bound to
// (BoundTo, for the one that started it) is destroyed. Tweens run on scaled game time.

#include <cstdint>
#include <functional>
#include <vector>

#include "Weak.h"
#include "platform/Geometry.h"

namespace engine {

class Component;
class Node;
class TweenScheduler;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutCubic, OutBack, InOutSine };

/// Applies the easing curve to t in [0, 1].
float ApplyEase(Ease ease, float t);

/// Handle to a running tween; configuring a finished or dropped tween does nothing.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenScheduler* scheduler, uint64_t id) : scheduler_(scheduler), id_(id) {}
    /// Runs once when the tween reaches its end value (not when it is killed or dropped).
    TweenRef& OnComplete(std::function<void()> action);
    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    /// Binds the tween to the life of owner as well as its node's: once either is destroyed it is
    /// dropped without completion. Bind the component that starts a tween whose completion
    /// touches it, so it never runs after that component is gone.
    TweenRef& BoundTo(const Component& owner);
    /// Stops the tween where it is, without completion.
    void Kill();
    bool IsActive() const;
    uint64_t Id() const { return id_; }

private:
    TweenScheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
};

class TweenScheduler {
public:
    TweenRef Scale(Node& node, platform::Vec2 to, float seconds);
    TweenRef Scale(Node& node, float to, float seconds) { return Scale(node, {to, to}, seconds); }
    /// World position of the pivot.
    TweenRef Move(Node& node, platform::Vec2 to, float seconds);
    TweenRef AnchorMove(Node& node, platform::Vec2 to, float seconds);
    TweenRef LocalMoveX(Node& node, float to, float seconds);
    TweenRef LocalMoveY(Node& node, float to, float seconds);
    /// Any value bound to the node's life: setter(value) every frame from from to to.
    TweenRef Float(Node& node, float from, float to, float seconds, std::function<void(float)> setter);

    /// Kills every tween of the node, without completion.
    void KillTweensOf(const Node& node);
    /// Kills every tween bound to owner, without completion.
    void KillTweensBoundTo(const Component& owner);
    void Step(float deltaSeconds);
    size_t ActiveCount() const;

private:
    friend class TweenRef;
    enum class Kind { Scale, Move, AnchorMove, LocalMoveX, LocalMoveY, Float };
    struct Entry {
        uint64_t id = 0;
        Node* node = nullptr;
        Kind kind = Kind::Scale;
        platform::Vec2 from, to;
        float duration = 0, elapsed = 0, delay = 0;
        Ease ease = Ease::OutQuad;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        const Component* owner = nullptr;
        LifetimeToken ownerAlive;  ///< set with owner; reads false once it is destroyed
        bool dead = false;
    };
    TweenRef Add(Node& node, Kind kind, platform::Vec2 from, platform::Vec2 to, float seconds);
    Entry* Find(uint64_t id);
    void Apply(Entry& entry, float t);
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
