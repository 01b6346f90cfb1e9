#pragma once
#include <functional>
#include <vector>

#include "platform/IReview.h"

namespace platform::sim {

/// The store's review flow without a store: succeeds or fails as set, on the next Tick.
class SimulatedReview final : public IReview {
public:
    void RequestReview(std::function<void(bool launched)> onDone) override;
    void Tick();
    bool succeed = true;
    int requestCount = 0;

private:
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace platform::sim
