/*
 * Drives a small state graph by its triggers, frame by frame, and checks which state is reached
 * and which triggers are still set. Setting a trigger only records it; the move comes with a world
 * frame.
 */
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

struct AnimatorFixture : ::testing::Test {
    engine::World world;
    // Members are initialised in order of declaration, so the world has to stay above this line.
    engine::Animator& animator = world.CreateGameObject("Body").AddComponent<engine::Animator>();

    void SetUp() override {
        animator.AddState("Idle");
        // The trigger comes before the target state; AddTransition below puts the source state in
        // front of both.
        animator.AddAnyStateTransition("Run", "Running");
        animator.AddTransition("Running", "Cheer", "Cheering");
        animator.AddAnyStateTransition("Victory", "Victory");
    }
};

TEST_F(AnimatorFixture, TriggersWaitForATransitionThatTakesThem) {
    EXPECT_EQ(animator.currentState(), "Idle");
    // Idle has no Cheer transition: the trigger stays set until the state can take it.
    animator.SetTrigger("Cheer");
    animator.SetTrigger("Run");
    world.Frame();
    EXPECT_EQ(animator.currentState(), "Running");
    EXPECT_TRUE(animator.IsTriggerSet("Cheer"));
    world.Frame();
    EXPECT_EQ(animator.currentState(), "Cheering");
    EXPECT_FALSE(animator.IsTriggerSet("Cheer"));
    ASSERT_EQ(animator.firedTriggers().size(), 2u);
    // The log follows the order of the SetTrigger calls, although Run was acted on first.
    EXPECT_EQ(animator.firedTriggers()[0].name, "Cheer");
    EXPECT_EQ(animator.firedTriggers()[1].name, "Run");
}

TEST_F(AnimatorFixture, ADisabledAnimatorRecordsButDoesNotMove) {
    animator.SetEnabled(false);
    animator.SetTrigger("Victory");
    animator.SetTrigger("Victory");
    world.Frames(3);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_EQ(animator.TriggerCount("Victory"), 2);
    animator.SetEnabled(true);
    world.Frame();
    EXPECT_EQ(animator.currentState(), "Victory");
}

} // namespace
