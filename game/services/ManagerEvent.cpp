#include "ManagerEvent.h"

#include <algorithm>

namespace game::services {
namespace {

std::vector<EventObject>& ListEvent() {
    static std::vector<EventObject> listEvent;
    return listEvent;
}

void DropGoneReceivers() {
    auto& list = ListEvent();
    list.erase(std::remove_if(list.begin(), list.end(), [](const EventObject& e) { return e.callBack.ReceiverGone(); }),
               list.end());
}

}  // namespace

void EventHandler::operator()(const EventPayload& payload) const {
    if (free_) {
        free_(payload);
    } else if (trampoline_) {
        trampoline_(receiver_, payload);
    }
}

void ManagerEvent::RegEvent(EventCMD cmd, EventHandler handler) {
    if (handler.Empty() || handler.ReceiverGone()) return;
    DropGoneReceivers();
    auto& list = ListEvent();
    const bool present = std::any_of(list.begin(), list.end(),
                                     [&](const EventObject& e) { return e.cmd == cmd && e.callBack == handler; });
    if (!present) list.push_back({cmd, handler});
}

void ManagerEvent::RaiseEvent(EventCMD cmd, const EventPayload& payload) {
    DropGoneReceivers();
    auto& list = ListEvent();
    // By position, re-reading the length each step: handlers may add or remove registrations.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].cmd != cmd) continue;
        const EventHandler handler = list[i].callBack;
        // A handler earlier in this raise may have destroyed this receiver.
        if (handler.ReceiverGone()) continue;
        handler(payload);
    }
}

void ManagerEvent::RemoveEvent(EventCMD cmd, EventHandler handler) {
    DropGoneReceivers();
    auto& list = ListEvent();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const EventObject& e) {
                                  return e.cmd == cmd && (handler.Empty() || e.callBack == handler);
                              }),
               list.end());
}

void ManagerEvent::ClearEvent() { ListEvent().clear(); }

const std::vector<EventObject>& ManagerEvent::Registrations() {
    DropGoneReceivers();
    return ListEvent();
}

}  // namespace game::services
