#include "engine/core/Event.h"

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
    EXPECT_FALSE(event.HasSubscribers());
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

} // namespace
