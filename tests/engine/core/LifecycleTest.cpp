/*
 * Pins the order in which the world calls components, systems and routines within a frame and
 * across creation, activation and destruction. Tests build a world, add components that append
 * lines to a journal, advance frames and compare the lines with an exact list. A journal is
 * declared before its world, so it outlives the components that hold a pointer to it. Clearing the
 * lines midway limits a check to the frames that follow.
 */
#include "Recorder.h"

#include <gtest/gtest.h>

namespace {

using test::First;
using test::Journal;
using test::Second;
using test::Third;
using V = std::vector<std::string>;

TEST(Lifecycle, CreationAndFirstFrameFollowExecutionOrderAcrossALoad) {
    Journal journal;
    engine::World world;
    // Lower numbers run first. Second gets no number and is expected between -10 and 10, so the
    // default order must lie between the two.
    world.SetExecutionOrder<First>(-10);
    world.SetExecutionOrder<Third>(10);
    world.scenes().Register("Main", [&](engine::Scene& scene) {
        // Added in the opposite order of their execution order, on different objects.
        scene.CreateGameObject("c").AddComponent<Third>(journal, "third");
        auto& b = scene.CreateGameObject("b");
        b.AddComponent<Second>(journal, "second");
        // Nested under "b" and created last, yet expected first: the order comes from the
        // component type, not from the hierarchy or the time of creation.
        world.CreateGameObject("a", &b.transform()).AddComponent<First>(journal, "first");
    });
    world.scenes().LoadSceneNow("Main");
    EXPECT_EQ(journal.Only(":Awake"), (V{"first:Awake", "second:Awake", "third:Awake"}));
    EXPECT_TRUE(journal.Only(":Start").empty());
    world.Frame();
    EXPECT_EQ(journal.Only(":Start"), (V{"first:Start", "second:Start", "third:Start"}));
    // Every creation of the load comes before any first-frame step.
    EXPECT_EQ(journal.lines[6], "first:Start");
}

TEST(Lifecycle, FrameOrderIsPhysicsStartUpdateRoutinesDestroys) {
    struct Watcher : engine::Component {
        Journal* journal;
        explicit Watcher(Journal& j) : journal(&j) {}
        void Start() override {
            journal->Add("Start");
            StartRoutine(Wait(journal));
        }
        void FixedUpdate() override { journal->Add("FixedUpdate"); }
        void Update() override { journal->Add("Update"); }
        void OnDestroy() override { journal->Add("OnDestroy"); }
        // Loops forever, so it adds one line per frame until its owner goes away. The journal
        // comes in as a parameter because a static function has no component to read it from.
        static engine::Routine Wait(Journal* journal) {
            for (;;) {
                co_await engine::NextFrame();
                journal->Add("Routine");
            }
        }
    };
    struct Probe : engine::WorldSystem {
        Journal* journal;
        explicit Probe(Journal& j) : journal(&j) {}
        void FixedStep(engine::World&, float) override { journal->Add("System.FixedStep"); }
        void Input(engine::World&) override { journal->Add("System.Input"); }
        void LateFrame(engine::World&) override { journal->Add("System.LateFrame"); }
        void Render(engine::World&) override { journal->Add("System.Render"); }
    };
    Journal journal;
    engine::World world(std::make_unique<engine::HeadlessClock>(0.02));
    world.AddSystem<Probe>(journal);
    auto& object = world.CreateGameObject("watcher");
    object.AddComponent<Watcher>(journal);
    world.Frame();
    // The first frame used up Start and the routine's first wait. With those lines gone, the list
    // shows an ordinary frame plus one pending destroy.
    journal.lines.clear();
    // Only queued here: the object still gets its whole next frame, and OnDestroy lands after
    // LateFrame and before Render.
    world.Destroy(object);
    world.Frame();
    EXPECT_EQ(journal.lines, (V{"FixedUpdate", "System.FixedStep", "System.Input", "Update", "Routine",
                                "System.LateFrame", "OnDestroy", "System.Render"}));
}

TEST(Lifecycle, ACloneMadeByARoutineStartsBeforeThePhysicsStepsOfTheNextFrame) {
    // The probe hands every physics step to each live unit, as trigger stays do.
    struct Unit : engine::Component {
        Journal* journal;
        explicit Unit(Journal& j) : journal(&j) {}
        void Start() override { journal->Add("unit:Start"); }
        void Stay() { journal->Add("unit:Stay"); }
    };
    struct Probe : engine::WorldSystem {
        void FixedStep(engine::World& world, float) override {
            for (Unit* unit : world.FindObjectsOfType<Unit>())
                unit->Stay();
        }
    };
    struct Cloner : engine::Component {
        engine::Prefab prefab;
        void Start() override { StartRoutine(CloneLater()); }
        // Start launches this in frame 1, and it resumes in the routine phase of frame 2. That
        // phase comes after Update, so the clone is too late for anything earlier in that frame.
        engine::Routine CloneLater() {
            co_await engine::NextFrame();
            world().Instantiate(prefab);
        }
    };
    Journal journal;
    // Frames of 0.025 s: a physics step in every frame, with a remainder that does not line up.
    engine::World world(std::make_unique<engine::HeadlessClock>(0.025));
    world.AddSystem<Probe>();
    auto& cloner = world.CreateGameObject("cloner").AddComponent<Cloner>();
    // The builder keeps a reference to the journal and runs at Instantiate, not here, so the
    // journal must still exist at that time.
    cloner.prefab = {"unit", [&](engine::GameObject& root) { root.AddComponent<Unit>(journal); }};
    world.Frames(2); // the clone is made after the updates of the second frame
    ASSERT_EQ(world.FindObjectsOfType<Unit>().size(), 1u);
    // The clone exists, but neither Start nor a physics step has reached it yet.
    EXPECT_TRUE(journal.lines.empty());
    world.Frames(2);
    // Three stays in two frames fit a physics step of 0.02 s: frame 3 reaches 0.075 s and runs one
    // step, frame 4 reaches 0.1 s and runs two. Start must come before the first of them.
    EXPECT_EQ(journal.lines, (V{"unit:Start", "unit:Stay", "unit:Stay", "unit:Stay"}));
}

TEST(Lifecycle, ObjectInstantiatedDuringUpdateStartsBeforeItsFirstUpdate) {
    struct Spawner : engine::Component {
        Journal* journal;
        engine::Prefab prefab;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            world().Instantiate(prefab);
            // Written after Instantiate returns, so the lines before it prove that Awake and
            // OnEnable run inside that call, while Start does not.
            journal->Add("spawned");
        }
    };
    Journal journal;
    engine::World world;
    auto& spawner = world.CreateGameObject("spawner").AddComponent<Spawner>();
    spawner.journal = &journal;
    spawner.prefab = {"child", [&](engine::GameObject& root) { root.AddComponent<First>(journal, "child"); }};
    world.Frames(2);
    // It starts at the head of the next frame, before that frame's physics step.
    EXPECT_EQ(journal.lines, (V{"child:Awake", "child:OnEnable", "spawned", "child:Start",
                                "child:FixedUpdate", "child:Update"}));
}

TEST(Lifecycle, DisabledComponentStartsWhenFirstEnabledAndInactiveObjectWakesOnActivation) {
    Journal journal;
    engine::World world;
    auto& object = world.CreateGameObject("o");
    // Deactivated before the component is added, which holds back even Awake until the object is
    // activated.
    object.SetActive(false);
    object.AddComponent<First>(journal, "sleeper");
    auto& disabled = world.CreateGameObject("d").AddComponent<Second>(journal, "disabled");
    // Awake and OnEnable already ran inside AddComponent. Disabling before the first frame leaves
    // only Start outstanding, and the frame below must not run it.
    disabled.SetEnabled(false);
    world.Frame();
    EXPECT_EQ(journal.lines, (V{"disabled:Awake", "disabled:OnEnable", "disabled:OnDisable"}));
    journal.lines.clear();
    object.SetActive(true);
    disabled.SetEnabled(true);
    world.Frame();
    // Activation and enabling call Awake and OnEnable at once, in the order of the two calls
    // above. Both Starts wait for the frame and come before its physics step. The second component
    // is not woken again, because its Awake ran earlier.
    EXPECT_EQ(journal.lines,
              (V{"sleeper:Awake", "sleeper:OnEnable", "disabled:OnEnable", "sleeper:Start", "disabled:Start",
                 "sleeper:FixedUpdate", "disabled:FixedUpdate", "sleeper:Update", "disabled:Update"}));
}

TEST(Lifecycle, DestroyTimingAndHandles) {
    Journal journal;
    engine::World world;
    auto& endOfFrame = world.CreateGameObject("endOfFrame");
    endOfFrame.AddComponent<First>(journal, "eof");
    auto& delayed = world.CreateGameObject("delayed");
    delayed.AddComponent<Second>(journal, "delayed");
    auto& now = world.CreateGameObject("now");
    auto& child = world.CreateGameObject("child", &now.transform());
    child.AddComponent<Third>(journal, "child");
    now.AddComponent<First>(journal, "parent");
    world.Frame();

    // The references dangle once their objects are destroyed, so the checks below ask the handles
    // instead.
    engine::Handle<engine::GameObject> eofHandle(&endOfFrame), delayedHandle(&delayed), nowHandle(&now);
    engine::Handle<Third> childHandle(child.GetComponent<Third>());
    journal.lines.clear();

    world.Destroy(endOfFrame);
    EXPECT_TRUE(eofHandle) << "a plain destroy waits for the end of the frame";
    // Takes effect inside the call and reaches the whole subtree, which is why the handle to the
    // child's component is empty as well.
    world.DestroyImmediate(now);
    EXPECT_FALSE(nowHandle);
    EXPECT_FALSE(childHandle);
    // Children first.
    EXPECT_EQ(journal.Only(":OnDestroy"), (V{"child:OnDestroy", "parent:OnDestroy"}));
    world.Frame();
    EXPECT_FALSE(eofHandle);

    world.Destroy(delayed, 0.5f); // game seconds: slow motion stretches it
    // Set after the delay was requested, so the remaining time must follow the scale as it
    // changes. 0.5 game seconds at half speed take 1 real second, or 60 frames of 1/60 s: alive
    // after 59, gone after 61.
    world.time.SetTimeScale(0.5f);
    world.Frames(59);
    EXPECT_TRUE(delayedHandle);
    world.Frames(2);
    EXPECT_FALSE(delayedHandle);
    EXPECT_EQ(journal.Only(":OnDestroy").back(), "delayed:OnDestroy");
}

TEST(Lifecycle, DestroyDuringUpdateStopsLaterCallbacksThatFrame) {
    struct Killer : engine::Component {
        engine::GameObject* victim = nullptr;
        void Update() override {
            if (victim) world().DestroyImmediate(*victim);
            // The object is gone after the call above, so the pointer is dropped before the next
            // Update could use it.
            victim = nullptr;
        }
    };
    Journal journal;
    engine::World world;
    auto& killer = world.CreateGameObject("killer").AddComponent<Killer>();
    auto& victim = world.CreateGameObject("victim");
    victim.AddComponent<First>(journal, "victim");
    world.Frame();
    journal.lines.clear();
    killer.victim = &victim;
    world.Frame();
    // The killer was created first, so its Update precedes the victim's. The victim had its
    // physics step earlier in the frame, and its own Update must not follow its destruction.
    EXPECT_EQ(journal.lines, (V{"victim:FixedUpdate", "victim:OnDisable", "victim:OnDestroy"}));
}

TEST(Lifecycle, FindComponentsOnObjectsBelowAndInTheWorld) {
    Journal journal;
    engine::World world;
    auto& root = world.CreateGameObject("root");
    auto& hidden = world.CreateGameObject("hidden", &root.transform());
    auto& shown = world.CreateGameObject("shown", &root.transform());
    hidden.AddComponent<First>(journal, "h");
    shown.AddComponent<First>(journal, "s");
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<First>().size(), 1u);
    // Passing true includes components on inactive objects; by default the searches skip them,
    // hence 1 above and 2 here.
    EXPECT_EQ(root.GetComponentsInChildren<First>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentInChildren<First>()->label, "s");
    EXPECT_EQ(shown.GetComponentInParent<First>()->label, "s");
    EXPECT_EQ(world.FindObjectsOfType<First>().size(), 1u);
    // A search by the base type finds derived components. Three objects give only 2 hits, so their
    // transforms are not counted.
    EXPECT_EQ(world.FindObjectsOfType<engine::Component>(true).size(), 2u);
    EXPECT_EQ(world.Find("shown"), &shown);
}

} // namespace

namespace {

TEST(Systems, ASystemAddedDuringAWalkIsFoundAtOnceAndRunsFromTheNextPhase) {
    struct Late : engine::WorldSystem {
        int frames = 0;
        void LateFrame(engine::World&) override { ++frames; }
    };
    struct Adder : engine::WorldSystem {
        Late* added = nullptr;
        void Input(engine::World& world) override {
            // Adds to the set of systems while the world is walking it for Input. The new system
            // must be found at once, and the walk must survive the change.
            if (!world.GetSystem<Late>()) added = &world.AddSystem<Late>();
            EXPECT_EQ(world.GetSystem<Late>(), added);
        }
    };
    engine::World world;
    auto& adder = world.AddSystem<Adder>();
    world.Frame();
    ASSERT_NE(adder.added, nullptr);
    // LateFrame comes after Input, so the system added midway already takes part in the frame that
    // created it.
    EXPECT_EQ(adder.added->frames, 1);
    world.Frame();
    EXPECT_EQ(adder.added->frames, 2);
}

} // namespace
