#pragma once
// Named one-shot timers bound to components, in scaled game time.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;

class TimerScheduler {
public:
    void Add(Component* owner, const std::string& name, double delaySeconds, std::function<void()> action);
    void Cancel(const Component* owner, const std::string& name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, const std::string& name) const;
    /// Runs every timer that is due at the current game time.
    void Step();
    size_t PendingCount() const;

private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        double dueTime = 0.0;
        std::function<void()> action;
        bool dead = false;
    };
    std::vector<Entry> entries_;
    bool stepping_ = false;
};

}  // namespace engine
