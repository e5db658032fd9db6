/*
 * Exercises coroutines owned by components: when their waits end, and how they stop. Waits are
 * checked by the frame numbers at which routines resume, with the first frame counting as 1. A
 * routine runs up to its first wait inside StartRoutine, and later resumes come from the world's
 * routine phase. It ends by finishing, by being stopped, by throwing, or with its owner's
 * deactivation or destruction; a routine count of zero confirms that nothing is left behind.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Waiter : engine::Component {
    // Frame numbers in the order of resuming. Routines on the same waiter share the list, so it
    // also shows their order within a frame.
    std::vector<uint64_t> resumedAt;
    engine::Routine GameWait(double seconds) {
        co_await engine::WaitForSeconds(seconds);
        resumedAt.push_back(world().time.frameCount());
    }
    engine::Routine RealWait(double seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        resumedAt.push_back(world().time.frameCount());
    }
    // Takes a pointer so that the test can flip the flag while the routine waits; the flag must
    // outlive the routine.
    engine::Routine Until(const bool* flag) {
        co_await engine::WaitUntil([flag] { return *flag; });
        resumedAt.push_back(world().time.frameCount());
    }
    engine::Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame();
            resumedAt.push_back(world().time.frameCount());
        }
    }
};

struct Fixture : ::testing::Test {
    engine::World world;
    // Members are initialized in declaration order, so the world has to come before the object,
    // and the object before its component.
    engine::GameObject& object = world.CreateGameObject("waiter");
    Waiter& waiter = object.AddComponent<Waiter>();
};

TEST_F(Fixture, GameWaitsStretchUnderSlowMotionAndRealWaitsDoNot) {
    world.time.SetTimeScale(0.1f);
    waiter.StartRoutine(waiter.GameWait(0.1)); // 1 real second
    waiter.StartRoutine(waiter.RealWait(0.1)); // 6 frames
    world.Frames(70);
    ASSERT_EQ(waiter.resumedAt.size(), 2u);
    // The list follows the order of resuming, so the real wait comes first although it was started
    // second.
    EXPECT_EQ(waiter.resumedAt[0], 6u);  // the real wait: 6 frames of 1/60 s
    EXPECT_EQ(waiter.resumedAt[1], 60u); // the game wait: one real second
}

TEST_F(Fixture, AWaitOfZeroEndsOnALaterFrameNeverInsideTheCall) {
    waiter.StartRoutine(waiter.GameWait(0));
    waiter.StartRoutine(waiter.RealWait(0));
    // Checked between the start and the first frame: even a wait of zero must suspend, not run on
    // inside StartRoutine.
    EXPECT_TRUE(waiter.resumedAt.empty());
    world.Frame();
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{1, 1}));
}

TEST_F(Fixture, NextFrameAndUntilResumeOncePerFrame) {
    bool flag = false;
    waiter.StartRoutine(waiter.Frames(3));
    waiter.StartRoutine(waiter.Until(&flag));
    world.Frames(2);
    // Set after frame 2, so the condition first holds in frame 3. The counter resumes in frames 1,
    // 2 and 3 and was started first, which gives 1, 2, 3, 3.
    flag = true;
    world.Frames(3);
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{1, 2, 3, 3}));
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Fixture, RoutinesStopByHandleWithTheirOwnerAndOnDeactivation) {
    const auto stopped = waiter.StartRoutine(waiter.GameWait(0.1));
    waiter.StopRoutine(stopped);
    waiter.StopRoutine(stopped); // a second stop does nothing
    // The wait would end after 6 frames of 1/60 s, so 10 frames are enough for a routine that was
    // not stopped to show.
    world.Frames(10);
    EXPECT_TRUE(waiter.resumedAt.empty());

    waiter.StartRoutine(waiter.GameWait(0.1));
    object.SetActive(false);
    // Reactivating the object must not bring the stopped routine back.
    object.SetActive(true);
    world.Frames(10);
    EXPECT_TRUE(waiter.resumedAt.empty()) << "deactivation stops the routines";

    const auto running = waiter.StartRoutine(waiter.GameWait(0.1));
    EXPECT_TRUE(world.IsRoutineRunning(running));
    world.DestroyImmediate(object);
    EXPECT_FALSE(world.IsRoutineRunning(running));
    // The waiter is gone with its object, so only the world is used from here on.
    world.Frames(10);
}

TEST_F(Fixture, AHandleStopsItsOwnRoutineAfterOthersEndedBeforeIt) {
    const auto first = waiter.StartRoutine(waiter.Frames(1));
    const auto second = waiter.StartRoutine(waiter.Frames(2));
    const auto kept = waiter.StartRoutine(waiter.GameWait(0.1));
    const auto stopped = waiter.StartRoutine(waiter.GameWait(0.1));
    world.Frames(3); // the two frame counters end, one frame apart
    EXPECT_FALSE(world.IsRoutineRunning(first));
    EXPECT_FALSE(world.IsRoutineRunning(second));
    // Two earlier routines have ended by now, so the handle has to identify its own routine and
    // not a position among the running ones. Stopping the wrong one would end `kept`, which has
    // the same wait.
    waiter.StopRoutine(stopped);
    EXPECT_FALSE(world.IsRoutineRunning(stopped));
    EXPECT_TRUE(world.IsRoutineRunning(kept));
    world.Frames(10);
    // Frame 1 resumes both counters, frame 2 the longer one, and frame 6 the wait that was kept.
    // The stopped wait adds no second 6.
    EXPECT_EQ(waiter.resumedAt, (std::vector<uint64_t>{1, 1, 2, 6}));
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Fixture, ARoutineThatThrowsIsLoggedAndEnds) {
    struct Thrower : engine::Component {
        engine::Routine Fail() {
            co_await engine::NextFrame();
            throw std::runtime_error("boom");
        }
    };
    auto& thrower = object.AddComponent<Thrower>();
    thrower.StartRoutine(thrower.Fail());
    world.Frames(2);
    // The message carries the name of the owning object and the text of the exception.
    EXPECT_TRUE(world.log.Contains("Routine of 'waiter' failed: boom", engine::Log::Level::Error));
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Fixture, ARoutineMayDestroyItsOwnObjectWhileItRuns) {
    struct SelfDestroyer : engine::Component {
        engine::Routine Run() {
            co_await engine::NextFrame();
            // Destroys the owner while this coroutine is still executing, so its frame must stay
            // valid until the body has ended. Nothing after the call uses the component.
            world().DestroyImmediate(gameObject());
        }
    };
    auto& destroyer = world.CreateGameObject("d").AddComponent<SelfDestroyer>();
    destroyer.StartRoutine(destroyer.Run());
    world.Frames(2);
    EXPECT_EQ(world.Find("d"), nullptr);
}

} // namespace

namespace {

struct Routines : ::testing::Test {
    engine::World world;
};

TEST_F(Routines, AConditionThatThrowsEndsItsRoutineAndTheFrameGoesOn) {
    struct Watcher : engine::Component {
        int updates = 0;
        void Update() override { ++updates; }
        engine::Routine Watch() {
            // The return type is spelled out because a lambda that only throws would be deduced to
            // return void.
            co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("no target"); });
        }
    };
    auto& watcher = world.CreateGameObject("watcher").AddComponent<Watcher>();
    watcher.StartRoutine(watcher.Watch());
    world.Frames(3);
    // One update per frame, including the frame in which the condition threw.
    EXPECT_EQ(watcher.updates, 3);
    EXPECT_EQ(world.routineCount(), 0u);
    // Exactly one entry in three frames: a failed condition is not asked again.
    EXPECT_EQ(world.log.Count("Routine of 'watcher' failed: no target", engine::Log::Level::Error), 1);
}

TEST_F(Routines, ARoutineWhoseOwnerIsDestroyedByANestedRoutineIsFreedOnlyAfterItYields) {
    // A's routine starts B's; B's first run destroys A's object while A's routine is still on the stack.
    struct Starter : engine::Component {
        std::function<void()> startOther;
        engine::Routine Run() {
            co_await engine::NextFrame();
            startOther();
            // The owner has been destroyed by now, so the body no longer touches its members. The
            // coroutine still needs its own frame to reach this wait, so that frame must not be
            // freed earlier.
            co_await engine::NextFrame();
        }
    };
    struct Killer : engine::Component {
        engine::Handle<engine::GameObject> victim;
        engine::Routine Run() {
            // Comes before any wait, so it runs inside StartRoutine and therefore inside the
            // routine that made the call.
            world().DestroyImmediate(*victim);
            co_await engine::NextFrame();
        }
    };
    auto& a = world.CreateGameObject("a").AddComponent<Starter>();
    auto& b = world.CreateGameObject("b").AddComponent<Killer>();
    b.victim = &a.gameObject();
    a.startOther = [&b] { b.StartRoutine(b.Run()); };
    a.StartRoutine(a.Run());
    world.Frames(3);
    EXPECT_EQ(world.Find("a"), nullptr);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, ARoutineStartedByACopyThatFailsToBuildNeverResumes) {
    struct Ticker : engine::Component {
        int* ticks = nullptr;
        engine::Routine Tick() {
            for (;;) {
                co_await engine::NextFrame();
                ++*ticks;
            }
        }
    };
    // Lives outside the component, so it can still be read after the failed copy is gone.
    int ticks = 0;
    const engine::Prefab broken{"broken", [&](engine::GameObject& root) {
                                    auto& ticker = root.AddComponent<Ticker>();
                                    ticker.ticks = &ticks;
                                    // Started before the throw, so a routine is already waiting
                                    // for the next frame when the copy fails. Resuming it would
                                    // use a component that was never completed.
                                    ticker.StartRoutine(ticker.Tick());
                                    throw std::runtime_error("bad template");
                                }};
    EXPECT_THROW(world.Instantiate(broken), std::runtime_error);
    world.Frames(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(Routines, AWaitOfZeroStartedDuringUpdateOrTheRoutinePhaseEndsOnTheNextFrame) {
    struct Starter : engine::Component {
        std::vector<uint64_t> startedAt, resumedAt;
        bool started = false;
        void Update() override {
            // std::exchange returns the old value, so the first Update goes on and later ones
            // return.
            if (std::exchange(started, true)) return;
            StartRoutine(Outer());
        }
        engine::Routine Inner() {
            startedAt.push_back(world().time.frameCount());
            co_await engine::WaitForSeconds(0);
            resumedAt.push_back(world().time.frameCount());
        }
        engine::Routine Outer() {
            startedAt.push_back(world().time.frameCount());
            co_await engine::WaitForSeconds(0);
            resumedAt.push_back(world().time.frameCount());
            // The routine phase is under way at this point, and the new routine's zero wait must
            // not end within the same pass.
            StartRoutine(Inner()); // now inside the routine phase
        }
    };
    auto& starter = world.CreateGameObject("s").AddComponent<Starter>();
    world.Frames(4);
    EXPECT_EQ(starter.startedAt, (std::vector<uint64_t>{1, 2}));
    // Outer starts in the Update of frame 1, skips that frame's routine phase and resumes in frame
    // 2. It starts Inner there, which resumes in frame 3.
    EXPECT_EQ(starter.resumedAt, (std::vector<uint64_t>{2, 3}));
}

} // namespace
