#pragma once
// Class-level instance pointers, declared once per class instead of written by hand in Awake and
// OnDestroy:
//
//   class HomeController : public engine::Instance<HomeController, engine::InstanceRule::NewestReplaces>
//
// The life cycle drives the rule: the pointer is claimed just before Awake and released just after
// OnDestroy, so a component's own Awake already sees itself as the instance.

#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

/// What happens when a second component of the class wakes while the first is still there.
enum class InstanceRule {
    /// The newcomer takes the pointer and the older one's node is destroyed.
    NewestReplaces,
    /// The newcomer takes the pointer; the older one lives on, no longer the instance.
    NewestTakesOver,
    /// The first keeps the pointer; the newcomer's node is destroyed and the newcomer never wakes.
    FirstStays,
    /// A second one is an error (logged with T::INSTANCE_NAME); the newcomer takes the pointer.
    ExactlyOne,
};

/// Clears every class-level instance pointer, as a fresh process has them. For tests.
void ResetInstances();

namespace detail {
void RegisterInstanceReset(void (*reset)());
}

template <class T, InstanceRule Rule>
class Instance : public Component {
public:
    /// The current instance, or null.
    static inline T* instance = nullptr;

protected:
    bool ClaimInstance() final {
        static const bool registered = (detail::RegisterInstanceReset([] { instance = nullptr; }), true);
        (void)registered;
        T* self = static_cast<T*>(this);
        if (instance && instance != self) {
            if constexpr (Rule == InstanceRule::NewestReplaces) {
                Node::Destroy(&instance->GetNode());
            } else if constexpr (Rule == InstanceRule::FirstStays) {
                Node::Destroy(&GetNode());
                return false;
            } else if constexpr (Rule == InstanceRule::ExactlyOne) {
                Log::Error(std::string("A second ") + T::INSTANCE_NAME + " was created; exactly one must exist");
            }
        }
        instance = self;
        return true;
    }
    void ReleaseInstance() final {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
};

}  // namespace engine
