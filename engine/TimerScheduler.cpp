/*
 * Keeps named timers in one flat list and runs the due ones in the order they were added, not by
 * due time. Cancelling only marks an entry dead. Step alone erases, after its loop, so indexes
 * hold while actions add or cancel timers.
 */
#include "TimerScheduler.h"

#include <algorithm>

#include "Time.h"

namespace engine {
namespace {
}

void TimerScheduler::Add(Component* owner, const std::string& name, double delaySeconds,
                         std::function<void()> action) {
    entries_.push_back(Entry{owner, name, Time::Now() + std::max(0.0, delaySeconds), std::move(action), false});
}

void TimerScheduler::Cancel(const Component* owner, const std::string& name) {
    for (auto& e : entries_) {
        if (e.owner == owner && e.name == name) e.dead = true;
    }
}

void TimerScheduler::CancelAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owner == owner) e.dead = true;
    }
}

bool TimerScheduler::IsPending(const Component* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.dead && e.owner == owner && e.name == name; });
}

size_t TimerScheduler::PendingCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void TimerScheduler::Step() {
    // A nested call from an action must return here, since its erase would shift the outer loop's
    // indexes.
    if (stepping_) return;
    stepping_ = true;
    const double now = Time::Now() + Time::EPSILON_SECONDS;
    // Timers added while running wait for the next step even when already due.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].dueTime > now) continue;
        entries_[i].dead = true;
        // Moved to a local because an action that adds a timer can reallocate entries_ while it
        // runs.
        std::function<void()> action = std::move(entries_[i].action);
        if (action) action();
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
    stepping_ = false;
}

}  // namespace engine
