#pragma once
// A list of listeners, as UI controls expose them (onClick, onValueChanged, ...).

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the id removes it again.
    uint64_t AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(uint64_t id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    /// Calls every listener in the order added; listeners added meanwhile wait for the next call.
    void Invoke(Args... args) {
        // A listener may change the list (or destroy the owner of this event): call a copy.
        std::vector<Entry> snapshot = listeners_;
        for (auto& entry : snapshot) entry.listener(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
