/*
 * Checks how ManagerEvent registers, calls and removes handlers. The registrations form one static
 * list shared by all commands, and RaiseEvent walks it in order, calling the entries of the raised
 * command. In the Bus tests each handler appends a line to a log, so comparing the log checks who
 * ran, in which order and with what payload. The list outlives a test, so both fixtures clear it
 * before and after. The last test uses engine components to show what happens when a receiver is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Component.h"
#include "engine/Node.h"
#include "game/services/ManagerEvent.h"
#include "support/GameFixture.h"

using game::services::EventCMD;
using game::services::EventHandler;
using game::services::EventPayload;
using game::services::ManagerEvent;

namespace {

// Points at the log of the running Bus test and is null outside one, so Receiver, Registrar and
// Free can be used only there.
std::vector<std::string>* calls = nullptr;

struct Receiver {
    std::string name;
    // Logs "A:7" for payload 7 and just "A" for an empty one. A payload of another type would make
    // any_cast throw.
    void OnEvent(const EventPayload& payload) {
        calls->push_back(name + (payload.has_value() ? ":" + std::to_string(std::any_cast<int>(payload)) : ""));
    }
    // Has the same signature as OnEvent, so two handlers on one receiver can differ by function
    // alone.
    void Other(const EventPayload&) { calls->push_back(name + ".other"); }
};

void Free(const EventPayload&) { calls->push_back("free"); }

class Bus : public ::testing::Test {
protected:
    Bus() {
        calls = &log;
        ManagerEvent::ClearEvent();
    }
    ~Bus() override {
        // Runs before the members a, b and c are destroyed, so the list never keeps handlers to
        // dead receivers.
        ManagerEvent::ClearEvent();
        calls = nullptr;
    }
    std::vector<std::string> log;
    Receiver a{"A"}, b{"B"}, c{"C"};
};

constexpr auto T = EventCMD::EVENT_TRANSLATE;
constexpr auto F = EventCMD::EVENT_FILL;

}  // namespace

TEST_F(Bus, HandlersRunInOrderWithTheSamePayloadAndOnlyForTheirCommand) {
    ManagerEvent::RaiseEvent(T, 1);  // nobody registered: nothing happens
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&a));
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&b));
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&c));
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&a));  // duplicate
    ManagerEvent::RegEvent(T, EventHandler{});                             // empty
    ManagerEvent::RaiseEvent(T, 7);
    // No handler is registered for F, so this adds nothing to the log.
    ManagerEvent::RaiseEvent(F, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"A:7", "B:7", "C:7"}));
    // Five registrations were made, but the duplicate and the empty one were not stored.
    EXPECT_EQ(ManagerEvent::Registrations().size(), 3u);
}

TEST_F(Bus, HandlerEqualityIsSameFunctionOnSameReceiver) {
    // Two handlers built separately are equal, which is why RemoveEvent can be given a newly bound
    // one instead of the object first registered.
    EXPECT_EQ(EventHandler::Bind<&Receiver::OnEvent>(&a), EventHandler::Bind<&Receiver::OnEvent>(&a));
    EXPECT_FALSE(EventHandler::Bind<&Receiver::OnEvent>(&a) == EventHandler::Bind<&Receiver::OnEvent>(&b));
    EXPECT_FALSE(EventHandler::Bind<&Receiver::OnEvent>(&a) == EventHandler::Bind<&Receiver::Other>(&a));
    EXPECT_EQ(EventHandler(&Free), EventHandler(&Free));
    EXPECT_TRUE(EventHandler{}.Empty());
}

TEST_F(Bus, RemovalByHandlerOrAllOfACommand) {
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&a));
    ManagerEvent::RegEvent(F, EventHandler::Bind<&Receiver::OnEvent>(&a));
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&b));
    ManagerEvent::RegEvent(T, &Free);
    ManagerEvent::RegEvent(F, EventHandler::Bind<&Receiver::OnEvent>(&c));
    // Both command and handler must match, so nothing is removed and all five stay.
    ManagerEvent::RemoveEvent(F, EventHandler::Bind<&Receiver::OnEvent>(&b));  // b is registered for T only
    EXPECT_EQ(ManagerEvent::Registrations().size(), 5u);
    // Without a handler it drops each entry of T, three of the five, and leaves a and c on F.
    ManagerEvent::RemoveEvent(T);
    ASSERT_EQ(ManagerEvent::Registrations().size(), 2u);
    ManagerEvent::RaiseEvent(F, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:1", "C:1"})) << "the other command keeps its order";
    ManagerEvent::ClearEvent();
    // Clearing an empty list is allowed.
    ManagerEvent::ClearEvent();
    ManagerEvent::RaiseEvent(F, 1);
    // Still the two lines from the raise before, so the last raise reached nobody.
    EXPECT_EQ(log.size(), 2u);
}

namespace {
// Changes the list of registrations from inside a handler, while RaiseEvent is still walking it.
struct Registrar {
    Receiver* late;
    void Add(const EventPayload&) {
        calls->push_back("registrar");
        ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(late));
    }
    void RemoveSelf(const EventPayload&) {
        calls->push_back("remover");
        ManagerEvent::RemoveEvent(T, EventHandler::Bind<&Registrar::RemoveSelf>(this));
    }
};
void Throw(const EventPayload&) { throw std::runtime_error("handler failed"); }
}  // namespace

TEST_F(Bus, ChangesDuringARaiseAndErrorsFromHandlers) {
    Registrar registrar{&c};
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Registrar::Add>(&registrar));
    // The list grows from one entry to two during the walk, and the walk goes on to the new end.
    ManagerEvent::RaiseEvent(T, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"registrar", "C:3"})) << "a handler added in a raise runs in it";

    ManagerEvent::ClearEvent();
    log.clear();
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Registrar::RemoveSelf>(&registrar));
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&a));
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&b));
    // The list starts as remover, A, B. Once the remover at position 0 is gone, A moves to 0 and B
    // to 1, and position 1 is the next to be visited.
    ManagerEvent::RaiseEvent(T, 4);
    // The walk goes on by position over the shortened list, so the entry after the removed one is skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "B:4"}));

    ManagerEvent::ClearEvent();
    log.clear();
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&a));
    ManagerEvent::RegEvent(T, &Throw);
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Receiver::OnEvent>(&b));
    // The bus lets the exception through: A has already run and stays in the log, while B,
    // registered after the throwing handler, is not called.
    EXPECT_THROW(ManagerEvent::RaiseEvent(T, 5), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"A:5"}));
}

namespace {

// A component receiver, as screens register themselves.
struct Listener : engine::Component {
    // Hides the file-level calls. It points at a counter owned by the test, so the count can still
    // be read after the component is gone, and it must be set before the first raise.
    int* calls = nullptr;
    void OnEvent(const EventPayload&) { ++*calls; }
};

// Leaves the file-level log pointer unset, so its tests count calls through Listener instead.
class BusReceivers : public testsupport::GameFixture {
protected:
    BusReceivers() { ManagerEvent::ClearEvent(); }
    ~BusReceivers() override { ManagerEvent::ClearEvent(); }
};

}  // namespace

TEST_F(BusReceivers, ADestroyedReceiverIsDroppedFromTheBus) {
    StartEngine();
    int goneCalls = 0, keptCalls = 0;
    Listener* gone = nullptr;
    Listener* kept = nullptr;
    engine::Node& root = LoadScene("Bus", [&](engine::Node& scene) {
        gone = &scene.CreateChild("gone").AddComponent<Listener>();
        kept = &scene.CreateChild("kept").AddComponent<Listener>();
    });
    gone->calls = &goneCalls;
    kept->calls = &keptCalls;
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Listener::OnEvent>(gone));
    ManagerEvent::RegEvent(T, EventHandler::Bind<&Listener::OnEvent>(kept));
    ManagerEvent::RaiseEvent(T);
    ASSERT_EQ(goneCalls, 1);

    // Bound while the component is still alive, to be registered again after its end.
    const EventHandler stale = EventHandler::Bind<&Listener::OnEvent>(gone);
    engine::Node::Destroy(root.Find("gone"));
    // The frame lets the destruction finish before the list is examined.
    Frames(1);
    // The registration went with its receiver: nothing calls into the freed component.
    EXPECT_EQ(ManagerEvent::Registrations().size(), 1u);
    ManagerEvent::RaiseEvent(T);
    EXPECT_EQ(goneCalls, 1);
    // One call for each of the two raises, so dropping the other receiver did not disturb this
    // one.
    EXPECT_EQ(keptCalls, 2);
    // A handler kept from before is as good as gone: it registers nothing.
    ManagerEvent::RegEvent(T, stale);
    EXPECT_EQ(ManagerEvent::Registrations().size(), 1u);

    // RegEvent and RemoveEvent behave as before for the living.
    ManagerEvent::RemoveEvent(T, EventHandler::Bind<&Listener::OnEvent>(kept));
    EXPECT_TRUE(ManagerEvent::Registrations().empty());
}
