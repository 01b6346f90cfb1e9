#pragma once
#include <functional>

#include "engine/Instance.h"

namespace game::shell {

/// The game's handle on the engine's main-thread queue, made with the start-up scene. The first one
/// stays; asking for it while none exists is an error.
class MainThread : public engine::Instance<MainThread, engine::InstanceRule::FirstStays> {
public:
    /// The live queue; logs an error and returns null when there is none.
    static MainThread* Instance();
    /// Thread-safe: runs action on the main thread after the given number of frames.
    void Enqueue(std::function<void()> action, int frames = 0);
    /// Thread-safe: runs action on the main thread after the given real seconds.
    void EnqueueAfterSeconds(std::function<void()> action, double seconds);
};

}  // namespace game::shell
