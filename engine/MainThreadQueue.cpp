#include "MainThreadQueue.h"

#include <algorithm>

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
    // Due actions leave the list before any of them runs, so an action may post again safely.
    due_.clear();
    auto isDue = [&](const Entry& e) { return e.dueFrame <= frame && e.dueRealtime <= realtimeSeconds + 1e-9; };
    for (auto& e : pending_) {
        if (isDue(e)) due_.push_back(std::move(e));
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Entry& e) { return !e.action; }),
                   pending_.end());
    for (auto& e : due_) {
        if (e.action) e.action();
    }
    due_.clear();
}

}  // namespace engine
