#include "MainThreadQueue.h"

#include <algorithm>
#include <cstddef>

#include "Time.h"

namespace engine {

void MainThreadQueue::PostAfterFrames(std::function<void()> action, int frames) {
    Entry entry{std::move(action), frame_.load() + std::max(0, frames), 0.0};
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(entry));
}

void MainThreadQueue::PostAfterSeconds(std::function<void()> action, double seconds) {
    Entry entry{std::move(action), 0, realtime_.load() + std::max(0.0, seconds)};
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(entry));
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(mutex_);
    return incoming_.size() + pending_.size();
}

void MainThreadQueue::Step(int64_t frame, double realtimeSeconds) {
    frame_.store(frame);
    realtime_.store(realtimeSeconds);
    {
        std::lock_guard lock(mutex_);
        if (!incoming_.empty()) {
            for (auto& e : incoming_) pending_.push_back(std::move(e));
            incoming_.clear();
        }
    }
    if (pending_.empty()) return;
    // Due actions leave the list before any of them runs, so an action may post again safely. The
    // split is by due time alone (a moved-from std::function is not promised to be empty), and it
    // keeps the posting order on both sides without allocating once the lists have grown.
    due_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        Entry& e = pending_[i];
        if (e.dueFrame <= frame && e.dueRealtime <= realtimeSeconds + Time::EPSILON_SECONDS) {
            due_.push_back(std::move(e));
        } else {
            if (kept != i) pending_[kept] = std::move(e);
            ++kept;
        }
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
    for (auto& e : due_) {
        if (e.action) e.action();
    }
    due_.clear();
}

}  // namespace engine
