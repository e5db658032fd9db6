#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b7", "a7"}));
}

TEST(Event, RemovingStopsDeliveryAndAnAbsentHandlerIsIgnored) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<> event;
    event.Add(&a, &Listener::OnRaise);
    event.Remove(&b, &Listener::OnRaise);
    event.Remove(&a, &Listener::OnRaise);
    event.Raise();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(event.hasSubscribers());
}

TEST(Event, NestedRaisesRunToCompletionInsideTheOuterDispatch) {
    std::vector<std::string> calls;
    Event<> outer;
    Event<> inner;
    outer.Add(&calls, [&] {
        calls.push_back("outer1");
        inner.Raise();
    });
    outer.Add(&inner, [&] { calls.push_back("outer2"); });
    inner.Add(&calls, [&] { calls.push_back("inner"); });
    outer.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST(Event, RemovalDuringDispatchSkipsAndAdditionWaitsForTheNextRaise) {
    std::vector<std::string> calls;
    Listener late{&calls, "late"}, removed{&calls, "removed"};
    Event<> event;
    event.Add(&calls, [&] {
        calls.push_back("first");
        event.Remove(&removed, &Listener::OnRaise);
        event.Add(&late, &Listener::OnRaise);
    });
    event.Add(&removed, &Listener::OnRaise);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Remove(&calls);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    Event<float> event;
    event.Raise(1.5f);
    EXPECT_EQ(event.subscriberCount(), 0u);
}

/// Stands for a static event of the game (one that outlives every object).
Event<int> staticEvent;

struct Subscriber : engine::Component {
    std::vector<int>* seen = nullptr;
    void OnValue(int value) { seen->push_back(value); }
};
struct Raiser : engine::Component {
    Event<int> OnValueEvent;
};

TEST(Event, ASubscriberDestroyedWithoutRemovingItselfIsSkippedAndDropped) {
    engine::World world;
    auto& raiser = world.CreateGameObject("raiser").AddComponent<Raiser>();
    std::vector<int> seen;
    for (Event<int>* event : {&staticEvent, &raiser.OnValueEvent}) {
        auto& gone = world.CreateGameObject("gone").AddComponent<Subscriber>();
        auto& kept = world.CreateGameObject("kept").AddComponent<Subscriber>();
        gone.seen = kept.seen = &seen;
        event->Add(&gone, &Subscriber::OnValue);
        event->Add(&gone, [&gone](int value) { gone.OnValue(-value); });
        event->Add(&kept, &Subscriber::OnValue);
        world.DestroyImmediate(gone.gameObject());
        world.Frame(); // frees it
        EXPECT_EQ(event->subscriberCount(), 1u);
        seen.clear();
        event->Raise(3);
        event->Raise(4);
        EXPECT_EQ(seen, (std::vector<int>{3, 4}));
        event->Remove(&kept, &Subscriber::OnValue);
        EXPECT_FALSE(event->hasSubscribers());
    }
}

TEST(Event, AScopedConnectionMayOutliveItsEvent) {
    std::vector<int> seen;
    auto event = std::make_unique<Event<int>>();
    auto kept =
        std::make_unique<engine::ScopedConnection<int>>(*event, [&](int value) { seen.push_back(value); });
    {
        engine::ScopedConnection<int> scoped(*event, [&](int value) { seen.push_back(-value); });
        event->Raise(1);
    }
    event->Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 2}));
    EXPECT_TRUE(kept->connected());
    event.reset();
    EXPECT_FALSE(kept->connected());
    kept.reset(); // ends after its event: nothing to remove itself from
}

} // namespace
