#pragma once
#include <functional>

namespace platform {

/// The store's in-app review flow. The completion runs on the main thread.
class IReview {
public:
    virtual ~IReview() = default;
    /// Asks for the review flow; onDone(true) when it was launched, false when the service failed.
    virtual void RequestReview(std::function<void(bool launched)> onDone) = 0;
};

}  // namespace platform
