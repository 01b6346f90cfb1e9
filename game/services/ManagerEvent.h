#pragma once
// The process-wide event bus: screens raise a command with an optional payload; any component may
// register a handler. Used from the main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

namespace game::services {

enum class EventCMD : int32_t {
    EVENT_TRANSLATE = 0,
    EVENT_FILL = 1,
    EVENT_UPDATE_CONTENT = 2,
};

/// The payload a raise hands to every handler, unchanged; it may be empty.
using EventPayload = std::any;

/// A handler that knows what it calls, so that two handlers compare equal exactly when they call
/// the same function on the same receiver (a free function has no receiver).
class EventHandler {
public:
    using FreeFunction = void (*)(const EventPayload&);

    EventHandler() = default;
    /// A free function (null gives the empty handler).
    EventHandler(FreeFunction function) : free_(function) {}  // NOLINT: implicit like a function pointer

    /// A member function bound to its receiver: EventHandler::Bind<&Panel::OnTranslate>(this).
    /// A component receiver is watched: once it is destroyed the handler is gone and the bus drops
    /// its registration instead of calling into freed memory.
    template <auto Method, class T>
    static EventHandler Bind(T* receiver) {
        EventHandler h;
        h.receiver_ = receiver;
        h.trampoline_ = &CallMember<T, Method>;
        if constexpr (requires { receiver->Lifetime(); }) {
            if (receiver) {
                h.receiverAlive_ = receiver->Lifetime();
                h.watched_ = true;
            }
        }
        return h;
    }

    bool Empty() const { return !free_ && !trampoline_; }
    /// True when the handler's component receiver has been destroyed.
    bool ReceiverGone() const {
        const std::shared_ptr<bool> alive = receiverAlive_.lock();
        return watched_ && (!alive || !*alive);
    }
    void operator()(const EventPayload& payload) const;
    bool operator==(const EventHandler& other) const {
        return free_ == other.free_ && receiver_ == other.receiver_ && trampoline_ == other.trampoline_;
    }

private:
    using Trampoline = void (*)(void*, const EventPayload&);
    // One trampoline per (receiver type, method): its address is the method's identity.
    template <class T, auto Method>
    static void CallMember(void* receiver, const EventPayload& payload) {
        (static_cast<T*>(receiver)->*Method)(payload);
    }

    FreeFunction free_ = nullptr;
    void* receiver_ = nullptr;
    Trampoline trampoline_ = nullptr;
    std::weak_ptr<bool> receiverAlive_;
    bool watched_ = false;
};

/// One registration.
struct EventObject {
    EventCMD cmd;
    EventHandler callBack;
};

/// Registrations of a destroyed component receiver are dropped before any call touches the bus, so
/// a raise never reaches a receiver that is gone and its address can be reused by a new one.
class ManagerEvent {
public:
    /// Appends the handler for cmd unless it is empty or already registered for cmd.
    static void RegEvent(EventCMD cmd, EventHandler handler);
    /// Calls every handler of cmd in registration order. Handlers added during the raise for cmd are
    /// called in it too; an exception from a handler ends the raise and reaches the caller.
    static void RaiseEvent(EventCMD cmd, const EventPayload& payload = {});
    /// Removes the handler from cmd; an empty handler removes every handler of cmd.
    static void RemoveEvent(EventCMD cmd, EventHandler handler = {});
    static void ClearEvent();

    static const std::vector<EventObject>& Registrations();
};

}  // namespace game::services
