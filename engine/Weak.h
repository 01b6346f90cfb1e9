#pragma once
#include <memory>

namespace engine {

/// Shared flag that an object clears when it is destroyed; weak references read it.
using LifetimeToken = std::shared_ptr<bool>;

inline LifetimeToken MakeLifetimeToken() { return std::make_shared<bool>(true); }

/// A reference to a node or component that reads as null once its target is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) : target_(target), alive_(target ? target->Lifetime() : nullptr) {}  // NOLINT: implicit on purpose
    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when it was set to an object that has since been destroyed.
    bool IsDangling() const { return alive_ && !*alive_; }
    bool Is(const T* other) const { return target_ == other && Get() != nullptr; }
    void Reset() {
        target_ = nullptr;
        alive_.reset();
    }

private:
    T* target_ = nullptr;
    LifetimeToken alive_;
};

}  // namespace engine
