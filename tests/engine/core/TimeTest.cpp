/*
 * Runs worlds frame by frame and checks how frame time becomes fixed steps, scaled game time and
 * real time. A small component counts its FixedUpdate calls and keeps the delta it read there.
 * Tests use either the world's default clock, which advances 1/60 s a frame, or a HeadlessClock
 * whose frameSeconds they change between frames.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

struct StepCounter : engine::Component {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = world().time.deltaTime();
    }
};

TEST(Time, FiftyPhysicsStepsPerRealSecondWhenTheStepFollowsTheTimeScale) {
    for (const float scale : {1.0f, 0.5f, 0.1f}) {
        engine::World world;
        auto& counter = world.CreateGameObject("counter").AddComponent<StepCounter>();
        world.time.SetTimeScale(scale);
        world.time.SetFixedDeltaTime(scale * 0.02f);
        world.RunRealSeconds(1.0);
        // At scale 0.5 a real second holds 0.5 s of game time, and steps of 0.5 * 0.02 = 0.01 s
        // fit into it 50 times; the scale cancels out.
        EXPECT_EQ(counter.steps, 50) << "time scale " << scale;
        EXPECT_FLOAT_EQ(counter.seenDelta, scale * 0.02f)
            << "the frame time reads as the fixed step inside it";
        EXPECT_NEAR(world.time.time(), scale, 1e-6);
        EXPECT_NEAR(world.time.realtimeSinceStartup(), 1.0, 1e-6);
        EXPECT_EQ(world.time.frameCount(), 60u);
    }
}

TEST(Time, AStallIsClampedBeforeStepsAreCounted) {
    auto clock = std::make_unique<engine::HeadlessClock>(0.0);
    // Taken before the clock moves into the world. Moving the pointer leaves the clock object
    // where it is, so the reference stays good for as long as the world keeps the clock.
    auto& stall = *clock;
    engine::World world(std::move(clock));
    auto& counter = world.CreateGameObject("counter").AddComponent<StepCounter>();
    world.Frame(); // the counter starts
    stall.frameSeconds = 5.0;
    world.Frame();
    // The 5 s frame counts as a third of a second in both deltas, while the real time checked
    // below takes in all of it.
    EXPECT_FLOAT_EQ(world.time.deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(counter.steps, 16); // 0.333 s / 0.02 s
    EXPECT_DOUBLE_EQ(world.time.realtimeSinceStartup(), 5.0);
}

TEST(Time, StepsPerFrameAreCapped) {
    engine::World world;
    auto& counter = world.CreateGameObject("counter").AddComponent<StepCounter>();
    world.Frame(); // the counter starts
    world.time.SetFixedDeltaTime(0.0001f);
    // A frame of 1/60 s would hold about 166 steps of 0.0001 s, so the cap of 8 decides the count.
    world.time.maximumStepsPerFrame = 8;
    world.Frame();
    EXPECT_EQ(counter.steps, 8);
}

TEST(Time, TheBacklogBeyondTheStepCapIsDropped) {
    auto clock = std::make_unique<engine::HeadlessClock>(0.1);
    auto& frames = *clock;
    engine::World world(std::move(clock));
    auto& counter = world.CreateGameObject("counter").AddComponent<StepCounter>();
    world.time.maximumStepsPerFrame = 3;
    world.Frame(); // five steps due, three run
    EXPECT_EQ(counter.steps, 3);
    frames.frameSeconds = 1.0 / 60.0;
    world.Frame(); // 0.0167 s: none due, had the two missed steps been kept, three would run
    EXPECT_EQ(counter.steps, 3);
    world.Frame(); // 0.0333 s
    EXPECT_EQ(counter.steps, 4);
}

TEST(Time, AFixedStepChangedInsideAStepAppliesFromTheNextStepOfThatFrame) {
    struct Shortener : engine::Component {
        std::vector<float> deltas;
        void FixedUpdate() override {
            deltas.push_back(world().time.deltaTime());
            world().time.SetFixedDeltaTime(0.005f);
        }
    };
    engine::World world;
    auto& shortener = world.CreateGameObject("s").AddComponent<Shortener>();
    world.Frames(2); // 1/30 s: one step of 0.02, then 0.0133 s left for steps of 0.005
    // The first frame's 0.0167 s is too short for a step. In the second, the 0.0133 s left after
    // the long step holds two of 0.005 and keeps 0.0033 for later.
    EXPECT_EQ(shortener.deltas, (std::vector<float>{0.02f, 0.005f, 0.005f}));
    EXPECT_EQ(world.time.fixedStepCount(), 3u);
}

TEST(Time, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    engine::World world;
    auto& counter = world.CreateGameObject("counter").AddComponent<StepCounter>();
    world.time.SetTimeScale(0);
    world.Frames(30);
    EXPECT_EQ(counter.steps, 0);
    EXPECT_DOUBLE_EQ(world.time.time(), 0.0);
    EXPECT_NEAR(world.time.realtimeSinceStartup(), 0.5, 1e-9);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime(), 1.0f / 60.0f);
}

} // namespace
