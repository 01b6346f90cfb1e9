#pragma once
#include <functional>

namespace platform {

/// Hands work from any thread to the main thread; implemented by the engine's main-thread queue.
class IDispatcher {
public:
    virtual ~IDispatcher() = default;
    /// Thread-safe. The action runs on the main thread at the next frame's queue step.
    virtual void Post(std::function<void()> action) = 0;
};

}  // namespace platform
