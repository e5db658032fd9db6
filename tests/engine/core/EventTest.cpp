/*
 * Pins down who is called, in what order and how often, when subscriptions change before, during
 * and after a raise. Event::Add returns a Connection that owns the subscription: it ends when the
 * Connection is destroyed, reassigned or disconnected, unless Release has let it go. Handlers
 * append to a shared list, so comparing that list shows order, missing calls and extra calls
 * together.
 */
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/support/FalseRestrictWarning.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Connection;
using engine::Event;

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnRaise() { calls->push_back(name); }
    void OnValue(int value) { calls->push_back(name + std::to_string(value)); }
};

TEST(Event, HandlersRunInOrderOfAddition) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<int> event;
    // The connections are not read again but need names: a discarded one would end its
    // subscription before the raise. Here b is added first, so the expected order follows
    // addition.
    const Connection first = event.Add(&b, &Listener::OnValue);
    const Connection second = event.Add(&a, &Listener::OnValue);
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b7", "a7"}));
}

TEST(Event, AConnectionEndsItsSubscriptionWhenDisconnectedReassignedOrDestroyed) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    Event<> event;
    Connection kept = event.Add(&a, &Listener::OnRaise);
    Connection disconnected = event.Add(&b, &Listener::OnRaise);
    disconnected.Disconnect();
    disconnected.Disconnect(); // a second time changes nothing
    { const Connection scoped = event.Add(&c, &Listener::OnRaise); }
    Connection reassigned = event.Add(&c, &Listener::OnRaise);
    // Assigning ends the subscription of c that was held here and takes over the new one of b.
    // With the scoped one gone too, c is not called at all.
    reassigned = event.Add(&b, &Listener::OnRaise);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(kept.connected());
    EXPECT_FALSE(disconnected.connected());
    Connection moved = std::move(kept);
    EXPECT_FALSE(kept.connected()); // a moved-from connection is empty
    kept.Disconnect();
    EXPECT_TRUE(moved.connected());
    // The two left are a's, now held by `moved`, and b's, held by `reassigned`.
    EXPECT_EQ(event.subscriberCount(), 2u);
}

TEST(Event, NestedRaisesRunToCompletionInsideTheOuterDispatch) {
    std::vector<std::string> calls;
    Event<> outer;
    Event<> inner;
    // Holds several connections together; Clear ends them all, which leaves both events without
    // subscribers.
    engine::Connections connections;
    connections += outer.Add(&calls, [&] {
        calls.push_back("outer1");
        inner.Raise();
    });
    connections += outer.Add(&inner, [&] { calls.push_back("outer2"); });
    connections += inner.Add(&calls, [&] { calls.push_back("inner"); });
    outer.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer2"}));
    connections.Clear();
    EXPECT_FALSE(outer.hasSubscribers() || inner.hasSubscribers());
}

/// What a handler does to connections of its own event while that event dispatches, and what the next
/// raise then sees. Each case subscribes "a", "b" and "c" in that order; "a" may act first.
struct DispatchCase {
    const char* name;
    // Run by handler "a" during the first raise only, with the event and all three connections at
    // hand.
    std::function<void(Event<int>&, Connection& a, Connection& b, Connection& c)> inA;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
    std::size_t subscribersAfter;
};

BENDRUN_ALLOW_FALSE_RESTRICT_BEGIN
TEST(Event, ConnectionsChangedDuringTheirEventsDispatch) {
    // A subscription ended during dispatch is skipped if its turn has not come, and one added
    // waits for the next raise. When "a" replaces itself, the silent handler joins behind b and c,
    // so the count is 3 although only b2 and c2 are recorded.
    const std::vector<DispatchCase> cases = {
        {"a destroys a later handler's connection",
         [](auto&, auto&, Connection& b, auto&) { Connection gone = std::move(b); },
         {"a1", "c1"},
         {"a2", "c2"},
         2},
        {"a destroys its own connection",
         [](auto&, Connection& a, auto&, auto&) { a = Connection(); },
         {"a1", "b1", "c1"},
         {"b2", "c2"},
         2},
        {"a moves b's connection away and keeps it",
         [](auto&, auto&, Connection& b, Connection& c) {
             c = std::move(b); // c's own subscription ends; b's lives on in c
         },
         {"a1", "b1"},
         {"a2", "b2"},
         2},
        {"a subscribes itself again",
         [](Event<int>& event, Connection& a, auto&, auto&) {
             a = event.Add(&a, [](int) {}); // replaced by a silent handler from the next raise
         },
         {"a1", "b1", "c1"},
         {"b2", "c2"},
         3},
        {"a clears the event", [](Event<int>& event, auto&, auto&, auto&) { event.Clear(); }, {"a1"}, {}, 0},
    };
    for (const DispatchCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::string> calls;
        Event<int> event;
        // Declared before the handlers, which capture them by reference, and after the event, so
        // they are destroyed before it.
        Connection a, b, c;
        bool acted = false;
        a = event.Add(&calls, [&](int value) {
            calls.push_back("a" + std::to_string(value));
            // The exchange sets the flag before the action runs, so the second raise only observes
            // what the first left behind.
            if (!std::exchange(acted, true)) test.inA(event, a, b, c);
        });
        b = event.Add(&calls, [&](int value) { calls.push_back("b" + std::to_string(value)); });
        c = event.Add(&calls, [&](int value) { calls.push_back("c" + std::to_string(value)); });
        event.Raise(1);
        EXPECT_EQ(calls, test.firstRaise);
        calls.clear();
        event.Raise(2);
        EXPECT_EQ(calls, test.secondRaise);
        EXPECT_EQ(event.subscriberCount(), test.subscribersAfter);
    }
}

BENDRUN_ALLOW_FALSE_RESTRICT_END

TEST(Event, AdditionDuringDispatchWaitsForTheNextRaise) {
    std::vector<std::string> calls;
    Listener late{&calls, "late"};
    Event<> event;
    Connection added;
    Connection first = event.Add(&calls, [&] {
        calls.push_back("first");
        // Without the check, another raise would reassign `added` and subscribe afresh.
        if (!added.connected()) added = event.Add(&late, &Listener::OnRaise);
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // With the first handler gone, the second raise shows the late one alone.
    first.Disconnect();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, AConnectionMayOutliveItsEventOrItsClearing) {
    std::vector<int> seen;
    auto event = std::make_unique<Event<int>>();
    // Records the negated value, so a call to the cleared handler would show up as -1.
    Connection cleared = event->Add(&seen, [&](int value) { seen.push_back(-value); });
    event->Clear();
    EXPECT_FALSE(cleared.connected());
    Connection kept = event->Add(&seen, [&](int value) { seen.push_back(value); });
    cleared.Disconnect(); // names a subscription that is gone, never the one added after it
    event->Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(kept.connected());
    // Destroying the event leaves `kept` behind; it must report itself unconnected rather than
    // reach into the freed event.
    event.reset();
    EXPECT_FALSE(kept.connected());
    kept.Disconnect(); // nothing left to disconnect from
}

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    Event<float> event;
    event.Raise(1.5f);
    EXPECT_EQ(event.subscriberCount(), 0u);
}

/// Stands for a static event of the game (one that outlives every object).
Event<int> staticEvent;

// `seen` has to be set before the event is raised, since the handler dereferences it.
struct Subscriber : engine::Component {
    std::vector<int>* seen = nullptr;
    void OnValue(int value) { seen->push_back(value); }
};
// An event that lives inside a component and ends with it, in contrast to the static one above.
struct Raiser : engine::Component {
    Event<int> OnValueEvent;
};

TEST(Event, AReleasedSubscriberDestroyedWithoutDisconnectingIsSkippedAndDropped) {
    engine::World world;
    auto& raiser = world.CreateGameObject("raiser").AddComponent<Raiser>();
    std::vector<int> seen;
    for (Event<int>* event : {&staticEvent, &raiser.OnValueEvent}) {
        auto& gone = world.CreateGameObject("gone").AddComponent<Subscriber>();
        auto& kept = world.CreateGameObject("kept").AddComponent<Subscriber>();
        // Both write to one list, so a call that still reached the destroyed subscriber would add
        // an extra 3 or a -3.
        gone.seen = kept.seen = &seen;
        // Release leaves these two subscriptions with no Connection to end them, so the event
        // itself has to notice that the component is gone.
        event->Add(&gone, &Subscriber::OnValue).Release();
        event->Add(&gone, [&gone](int value) { gone.OnValue(-value); }).Release();
        Connection keptConnection = event->Add(&kept, &Subscriber::OnValue);
        Connection goneConnection = event->Add(&gone, &Subscriber::OnValue);
        world.DestroyImmediate(gone.gameObject());
        // The connection reads as ended as soon as the object is destroyed, before the next frame
        // frees its memory.
        EXPECT_FALSE(goneConnection.connected());
        world.Frame(); // frees it
        // Three of the four subscriptions belonged to the destroyed component, two of them
        // released; only the one of `kept` remains.
        EXPECT_EQ(event->subscriberCount(), 1u);
        seen.clear();
        event->Raise(3);
        event->Raise(4);
        EXPECT_EQ(seen, (std::vector<int>{3, 4}));
        // The static event outlives this test's world and list, so it must be left without
        // subscribers.
        keptConnection.Disconnect();
        EXPECT_FALSE(event->hasSubscribers());
    }
}

} // namespace
