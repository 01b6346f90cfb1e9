#include "Component.h"

#include "Engine.h"

namespace engine {

Component::Component() : lifetime_(MakeLifetimeToken()) {}

Component::~Component() {
    *lifetime_ = false;
    if (Engine::Exists() && awoken_ && !destroyed_) {
        Engine::Get().Unregister(this);
        Engine::Get().Routines().StopAll(this);
        Engine::Get().Timers().CancelAll(this);
        Engine::Get().Tweens().KillTweensBoundTo(*this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->live_ || !node_->activeInHierarchy_ || !awoken_) return;
    if (enabled) {
        CallEnable();
    } else {
        CallDisable(/*stopRoutines=*/false);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->live_ && node_->activeInHierarchy_; }

RoutineId Component::StartRoutine(Routine routine) {
    if (!Engine::Exists()) return 0;
    return Engine::Get().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Engine::Exists() && id != 0) Engine::Get().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().Routines().StopAll(this);
}

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> action) {
    if (Engine::Exists()) Engine::Get().Timers().Add(this, name, delaySeconds, std::move(action));
}

void Component::CancelInvoke(const std::string& name) {
    if (Engine::Exists()) Engine::Get().Timers().Cancel(this, name);
}

void Component::CancelInvoke() {
    if (Engine::Exists()) Engine::Get().Timers().CancelAll(this);
}

bool Component::IsInvoking(const std::string& name) const {
    return Engine::Exists() && Engine::Get().Timers().IsPending(this, name);
}

void Component::CallAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    if (Engine::Exists()) Engine::Get().Register(this);
    if (ClaimInstance()) Awake();
}

void Component::CallEnable() {
    if (enableCalled_ || destroyed_ || !awoken_) return;
    enableCalled_ = true;
    OnEnable();
}

void Component::CallDisable(bool stopRoutines) {
    if (!enableCalled_) return;
    enableCalled_ = false;
    if (stopRoutines) StopAllRoutines();
    OnDisable();
}

void Component::CallStartIfNeeded() {
    if (started_ || destroyed_) return;
    started_ = true;
    Start();
}

void Component::CallUpdate() { Update(); }

void Component::CallDestroy() {
    if (destroyed_) return;
    const bool wasAwake = awoken_;
    if (wasAwake) {
        OnDestroy();
        ReleaseInstance();
    }
    destroyed_ = true;
    *lifetime_ = false;
    if (Engine::Exists()) {
        if (wasAwake) Engine::Get().Unregister(this);
        Engine::Get().Routines().StopAll(this);
        Engine::Get().Timers().CancelAll(this);
        Engine::Get().Tweens().KillTweensBoundTo(*this);
    }
}

}  // namespace engine
