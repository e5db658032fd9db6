/*
 * Changes the world from inside its own callbacks and checks that enabling, destroying and event
 * dispatch stay consistent. An actor logs a callback like a plain recorder and then runs a given
 * action once, at a chosen moment. The table-driven tests rebuild a fresh world for each case and
 * compare the journal with what that case expects. Other tests add to a dying object or destroy an
 * event's owner while the event is being raised.
 */
#include "Recorder.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using test::Journal;
using test::Recorder;
using V = std::vector<std::string>;

/// A recorder that runs `act` inside one chosen moment (once), to change the world from a callback.
struct Actor : Recorder {
    Actor(Journal& journal, std::string label, std::string moment, std::function<void(Actor&)> act)
        : Recorder(journal, std::move(label)), moment(std::move(moment)), act(std::move(act)) {}
    std::string moment;
    std::function<void(Actor&)> act;
    void Awake() override {
        Run("Awake", [this] { Recorder::Awake(); });
    }
    void OnEnable() override {
        Run("OnEnable", [this] { Recorder::OnEnable(); });
    }
    void Update() override {
        Run("Update", [this] { Recorder::Update(); });
    }
    void OnDestroy() override {
        Run("OnDestroy", [this] { Recorder::OnDestroy(); });
    }
    // Records before acting, so the callback's own line precedes the lines its action causes. An
    // action that leads back into the same callback finds `act` empty and stops at the check.
    template <typename F> void Run(const char* now, F record) {
        record();
        if (moment != now || !act) return;
        // Moved out first: the action may free this component's storage of it.
        auto once = std::move(act);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly; the
        // `!act` check depends on that.
        act = nullptr;
        // Has to stay the last statement: the action may destroy this component, after which no
        // member may be touched.
        once(*this);
    }
};

TEST(Reentrancy, EnableAndDisableStayPairedWhenAwakeOrOnEnableChangesActivity) {
    // Hiding the object in Awake suppresses the actor's OnEnable and keeps "b" from waking.
    // Switching off and on within Awake leaves no trace but the single OnEnable that follows.
    // Hiding in OnEnable adds exactly one OnDisable, and again "b" never wakes.
    const struct {
        const char* name;
        std::string moment;
        std::function<void(Actor&)> act;
        V expected;
    } cases[] = {
        {"Awake hides its object", "Awake", [](Actor& a) { a.gameObject().SetActive(false); }, V{"a:Awake"}},
        {"Awake disables and re-enables itself", "Awake",
         [](Actor& a) {
             a.SetEnabled(false);
             a.SetEnabled(true);
         },
         V{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start"}},
        {"OnEnable hides its object", "OnEnable", [](Actor& a) { a.gameObject().SetActive(false); },
         V{"a:Awake", "a:OnEnable", "a:OnDisable"}},
    };
    for (const auto& c : cases) {
        Journal journal;
        engine::World world;
        auto& object = world.CreateGameObject("o");
        // Inactive while it is assembled, so both components are in place before the first Awake.
        // Otherwise "a" would run its action inside AddComponent, before "b" exists.
        object.SetActive(false);
        object.AddComponent<Actor>(journal, "a", c.moment, c.act);
        object.AddComponent<Recorder>(journal, "b");
        object.SetActive(true);
        world.Frame();
        // Removes only the per-frame noise. The colon keeps "a:FixedUpdate" from matching, so an
        // unexpected physics step would still fail the comparison.
        std::erase_if(journal.lines, [](const std::string& line) { return line.ends_with(":Update"); });
        EXPECT_EQ(journal.lines, c.expected) << c.name;
    }
}

TEST(Reentrancy, DestroyingFromInsideACallbackRunsEveryDestructionOnceAndFreesNothingInUse) {
    // Each case destroys from inside a callback of the child "c" of "p" under the root "r"; under
    // AddressSanitizer a use of freed memory fails the test.
    const struct {
        const char* name;
        std::string moment;
        std::function<void(Actor&)> act;
        V destroyed;
    } cases[] = {
        {"Update destroys the root now", "Update",
         [](Actor& a) { a.world().DestroyImmediate(a.transform().root().gameObject()); },
         V{"r", "p", "c", "c2"}},
        // c2 never came alive: its object went before its turn.
        {"OnEnable destroys its own object now", "OnEnable",
         [](Actor& a) { a.world().DestroyImmediate(a.gameObject()); }, V{"c"}},
        {"OnDestroy destroys the root now", "OnDestroy",
         [](Actor& a) { a.world().DestroyImmediate(a.transform().root().gameObject()); },
         V{"r", "p", "c", "c2"}},
        {"OnDestroy destroys its own object now", "OnDestroy",
         [](Actor& a) { a.world().DestroyImmediate(a.gameObject()); }, V{"c", "c2"}},
    };
    for (const auto& c : cases) {
        Journal journal;
        engine::World world;
        auto& root = world.CreateGameObject("r");
        auto& parent = world.CreateGameObject("p", &root.transform());
        auto& child = world.CreateGameObject("c", &parent.transform());
        root.AddComponent<Recorder>(journal, "r");
        parent.AddComponent<Recorder>(journal, "p");
        // Held back until "c2" is added too, so that an action in OnEnable runs with a sibling
        // still waiting for its turn.
        child.SetActive(false);
        auto& actor = child.AddComponent<Actor>(journal, "c", c.moment, c.act);
        child.AddComponent<Recorder>(journal, "c2");
        child.SetActive(true);
        world.Frame();
        // Nothing in a plain frame destroys the actor, so these cases need a push. Only the
        // component is destroyed here; its action then widens the destruction to the object or the
        // root. In the other cases the actor may already be gone, and the reference must not be
        // used.
        if (c.moment == "OnDestroy") world.DestroyImmediate(actor);
        // Further frames give a late second destruction the chance to show up in the counts.
        world.Frames(2);
        for (const char* label : {"r", "p", "c", "c2"}) {
            const std::string name = label;
            // The expected count is 1 for a listed label and 0 otherwise. In the OnEnable case,
            // "c" must be destroyed once and "c2" not at all.
            EXPECT_EQ(journal.Count(name + ":OnDestroy"), std::ranges::count(c.destroyed, name))
                << c.name << ": " << name;
            // At most, not equal: in the OnEnable case "r" survives, so it has an OnEnable without
            // an OnDisable.
            EXPECT_LE(journal.Count(name + ":OnDisable"), journal.Count(name + ":OnEnable"))
                << c.name << ": " << name;
        }
        EXPECT_EQ(world.Find("c"), nullptr) << c.name;
    }
}

TEST(Reentrancy, AComponentAddedToADyingObjectIsNeverCreated) {
    Journal journal;
    engine::World world;
    auto& object = world.CreateGameObject("o");
    // The action runs while "o" is being destroyed, and tries both ways to attach something new: a
    // component on the object itself and a child object below it.
    object.AddComponent<Actor>(journal, "a", "OnDestroy", [&](Actor& a) {
        a.gameObject().AddComponent<Recorder>(journal, "late");
        a.world().CreateGameObject("orphan", &a.transform()).AddComponent<Recorder>(journal, "orphan");
    });
    world.Frame();
    world.DestroyImmediate(object);
    EXPECT_EQ(journal.Count("late:Awake"), 0);
    EXPECT_EQ(journal.Count("orphan:Awake"), 0);
}

TEST(Reentrancy, AnEventHandlerMayDestroyTheEventsOwnerNow) {
    struct Owner : engine::Component {
        engine::Event<> OnFireEvent;
    };
    struct Raiser : engine::Component {
        engine::Handle<Owner> owner;
        void Update() override {
            // The handler frees the owner, and with it the event, while Raise is still running on
            // it. In the second frame the handle is empty, so nothing is raised.
            if (owner) owner->OnFireEvent.Raise();
        }
    };
    engine::World world;
    auto& owner = world.CreateGameObject("owner").AddComponent<Owner>();
    int later = 0;
    const engine::Connection destroying =
        owner.OnFireEvent.Add(&world, [&] { world.DestroyImmediate(owner.gameObject()); });
    // Added after the destroying handler, so it is called only if the dispatch continues once the
    // event's owner is gone.
    const engine::Connection counting = owner.OnFireEvent.Add(&later, [&] { ++later; });
    world.CreateGameObject("raiser").AddComponent<Raiser>().owner = &owner;
    world.Frames(2);
    EXPECT_EQ(world.Find("owner"), nullptr);
    EXPECT_EQ(later, 1) << "the dispatch runs to its end";
}

} // namespace
