/*
 * Runs tweens from one list: the scheduler's factory methods append an entry with a start and an
 * end value, Step advances the live entries and writes the eased value to the node or setter, and
 * a finished entry runs its completion. Handles find their entry by id rather than by pointer,
 * since the list moves when it grows or is compacted. Killing only marks an entry dead; the erase
 * waits for the end of Step, so indexes hold during the loop.
 */
#include "Tween.h"

#include <algorithm>
#include <cmath>

#include "Component.h"
#include "Engine.h"
#include "Node.h"
#include "Time.h"

namespace engine {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
        case Ease::OutBack: {
            constexpr float OVERSHOOT = 1.70158f;
            const float u = t - 1.0f;
            // Goes past 1 before settling: at t = 0.5, u is -0.5 and the result is about 1.088, so
            // users of the curve must accept values beyond the end.
            return 1.0f + u * u * ((OVERSHOOT + 1.0f) * u + OVERSHOOT);
        }
        case Ease::InOutSine: return -(std::cos(3.14159265f * t) - 1.0f) * 0.5f;
    }
    return t;
}

TweenRef& TweenRef::OnComplete(std::function<void()> action) {
    if (scheduler_) {
        if (auto* e = scheduler_->Find(id_)) e->onComplete = std::move(action);
    }
    return *this;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (scheduler_) {
        if (auto* e = scheduler_->Find(id_)) e->ease = ease;
    }
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (scheduler_) {
        if (auto* e = scheduler_->Find(id_)) e->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenRef& TweenRef::BoundTo(const Component& owner) {
    if (scheduler_) {
        if (auto* e = scheduler_->Find(id_)) {
            // The plain pointer serves KillTweensBoundTo, which compares addresses; the token lets
            // Step notice an owner that is already gone.
            e->owner = &owner;
            e->ownerAlive = owner.Lifetime();
        }
    }
    return *this;
}

void TweenRef::Kill() {
    if (scheduler_) {
        if (auto* e = scheduler_->Find(id_)) e->dead = true;
    }
}

bool TweenRef::IsActive() const { return scheduler_ && scheduler_->Find(id_) != nullptr; }

// Dead entries are skipped, so a handle stops working as soon as its tween is killed, even before
// the entry is erased.
TweenScheduler::Entry* TweenScheduler::Find(uint64_t id) {
    for (auto& e : entries_) {
        if (e.id == id && !e.dead) return &e;
    }
    return nullptr;
}

// The start value is already fixed by now, not when a delay runs out, so changes made to the
// tweened value meanwhile are overwritten by the first applied step.
TweenRef TweenScheduler::Add(Node& node, Kind kind, platform::Vec2 from, platform::Vec2 to, float seconds) {
    Entry entry;
    entry.id = nextId_++;
    entry.node = &node;
    entry.kind = kind;
    entry.from = from;
    entry.to = to;
    entry.duration = std::max(0.0f, seconds);
    entries_.push_back(std::move(entry));
    return TweenRef(this, entries_.back().id);
}

TweenRef TweenScheduler::Scale(Node& node, platform::Vec2 to, float seconds) {
    return Add(node, Kind::Scale, node.LocalScale(), to, seconds);
}

TweenRef TweenScheduler::Move(Node& node, platform::Vec2 to, float seconds) {
    return Add(node, Kind::Move, node.WorldPosition(), to, seconds);
}

TweenRef TweenScheduler::AnchorMove(Node& node, platform::Vec2 to, float seconds) {
    return Add(node, Kind::AnchorMove, node.AnchoredPosition(), to, seconds);
}

TweenRef TweenScheduler::LocalMoveX(Node& node, float to, float seconds) {
    const float from = node.LocalPosition().x;
    return Add(node, Kind::LocalMoveX, {from, 0}, {to, 0}, seconds);
}

TweenRef TweenScheduler::LocalMoveY(Node& node, float to, float seconds) {
    const float from = node.LocalPosition().y;
    return Add(node, Kind::LocalMoveY, {from, 0}, {to, 0}, seconds);
}

TweenRef TweenScheduler::Float(Node& node, float from, float to, float seconds, std::function<void(float)> setter) {
    TweenRef ref = Add(node, Kind::Float, {from, 0}, {to, 0}, seconds);
    entries_.back().setter = std::move(setter);
    return ref;
}

// Entries keep a bare node pointer that Step uses without a check, so this must run before the
// node is destroyed.
void TweenScheduler::KillTweensOf(const Node& node) {
    for (auto& e : entries_) {
        if (e.node == &node) e.dead = true;
    }
}

void TweenScheduler::KillTweensBoundTo(const Component& owner) {
    for (auto& e : entries_) {
        if (e.owner == &owner) e.dead = true;
    }
}

size_t TweenScheduler::ActiveCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void TweenScheduler::Apply(Entry& e, float t) {
    const float k = ApplyEase(e.ease, t);
    const platform::Vec2 value = e.from + (e.to - e.from) * k;
    Node& node = *e.node;
    switch (e.kind) {
        case Kind::Scale: node.SetLocalScale(value); break;
        case Kind::Move: node.SetWorldPosition(value); break;
        case Kind::AnchorMove: node.SetAnchoredPosition(value); break;
        case Kind::LocalMoveX: {
            const platform::Vec2 p = node.LocalPosition();
            node.SetLocalPosition({value.x, p.y});
            break;
        }
        case Kind::LocalMoveY: {
            const platform::Vec2 p = node.LocalPosition();
            // Single-axis tweens carry their value in x, whichever axis they drive. The other
            // coordinate is read afresh, so an X and a Y tween can run together.
            node.SetLocalPosition({p.x, value.x});
            break;
        }
        case Kind::Float:
            if (e.setter) e.setter(value.x);
            break;
    }
}

void TweenScheduler::Step(float deltaSeconds) {
    if (stepping_) return;
    stepping_ = true;
    // Tweens added during the loop sit past this count and first move on the next call.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        Entry& e = entries_[i];
        // An owner destroyed without passing through the engine's destruction still drops it.
        if (e.ownerAlive && !*e.ownerAlive) {
            e.dead = true;
            continue;
        }
        if (e.delay > 0.0f) {
            e.delay -= deltaSeconds;
            if (e.delay > 0.0f) continue;
            // The part of the step left over after the delay counts as running time: a remaining
            // delay of 0.01 s and a step of 0.03 s start the tween at 0.02 s.
            e.elapsed = -e.delay;
            e.delay = 0.0f;
        } else {
            e.elapsed += deltaSeconds;
        }
        // A zero duration finishes at once, which also keeps the division below from dividing by
        // zero.
        const bool finished = e.duration <= 0.0f || e.elapsed >= e.duration - static_cast<float>(Time::EPSILON_SECONDS);
        Apply(e, finished ? 1.0f : e.elapsed / e.duration);
        if (finished) {
            // Completion may start tweens (growing the array): take it out first.
            entries_[i].dead = true;
            std::function<void()> done = std::move(entries_[i].onComplete);
            if (done) done();
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
    stepping_ = false;
}

}  // namespace engine
