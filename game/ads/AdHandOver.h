#pragma once
// Hands the effects of an ad service's callback, which may arrive on any thread, to the main thread
// through the engine's main-thread queue. An action whose owner is gone by then is dropped. The
// services stop calling back before the engine goes (the app stops their delivery first).

#include <functional>
#include <memory>

#include "engine/Engine.h"

namespace game::ads {

class AdHandOver {
public:
    /// Main thread: binds to the running engine's queue and to owner's lifetime.
    explicit AdHandOver(std::weak_ptr<const void> owner)
        : queue_(&engine::Engine::Get().Queue()), engineId_(engine::Engine::Get().Id()), owner_(std::move(owner)) {}
    /// Any thread: runs action on the main thread at the queue step frames after the current frame.
    /// Any thread: runs action on the main thread frames frames after the frame in which the queue
    /// is next served (0: at that queue step).
    void operator()(int frames, std::function<void()> action) const {
        // A callback that outlived its engine (a service kept across engines, as tests do) has no
        // queue left to go to; an owner that is gone has nothing left to do.
        if (!BoundEngineRuns() || owner_.expired()) return;
        auto guarded = [owner = owner_, action = std::move(action)] {
            if (!owner.expired()) action();
        };
        if (frames <= 0) {
            queue_->Post(std::move(guarded));
            return;
        }
        // First onto the main thread, then counted from there, whatever thread and moment it came from.
        engine::MainThreadQueue* queue = queue_;
        queue_->Post([queue, frames, guarded = std::move(guarded)]() mutable {
            queue->PostAfterFrames(std::move(guarded), frames);
        });
    }
    /// Any thread: runs action on the main thread at least seconds of real time from now.
    void AfterSeconds(double seconds, std::function<void()> action) const {
        if (!BoundEngineRuns() || owner_.expired()) return;
        queue_->PostAfterSeconds(
            [owner = owner_, action = std::move(action)] {
                if (!owner.expired()) action();
            },
            seconds);
    }

private:
    bool BoundEngineRuns() const { return engine::Engine::RunningId() == engineId_; }

    engine::MainThreadQueue* queue_;
    uint64_t engineId_;
    std::weak_ptr<const void> owner_;
};

}  // namespace game::ads
