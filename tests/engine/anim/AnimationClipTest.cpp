/*
 * Checks how a clip is sampled by time, and how an Animator turns the clip of its current state
 * into a pose, fades between poses and writes them to bones. A clip is found in the clips map
 * under its state's name, so the keys there must match the names given to AddState and the
 * transitions. Expected angles come from counting 1/60 s frames against clip and fade lengths, so
 * changing one of these numbers shifts the others.
 */
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationClip;
using engine::Vector3;

/// Turn of a pose's bone about x, in degrees (0 when the pose leaves the bone out).
float Pitch(const engine::Pose& pose, const std::string& bone) {
    for (const engine::BonePose& entry : pose)
        if (entry.bone == bone) return glm::degrees(glm::pitch(entry.rotation));
    // A result of 0 does not tell a resting bone from a missing one, so a check that expects 0
    // accepts both.
    return 0;
}

// The keys cover only the first half of the one-second clip; the second half is where a looping
// and a one-shot clip differ. Linear easing keeps values between keys proportional to time.
std::shared_ptr<AnimationClip> Swing(float degrees, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = 1;
    clip->loop = loop;
    clip->ease = engine::Ease::Linear;
    clip->AddKey("ArmLeft", 0, {0, 0, 0}).AddKey("ArmLeft", 0.5f, {degrees, 0, 0});
    return clip;
}

TEST(AnimationClip, SamplesBetweenKeysAndWrapsBackToTheFirstKey) {
    // Times outside the clip are wrapped into it: 1.1 becomes 0.1, a fifth of the way to the key
    // at 0.5, so 40 / 5 = 8. -0.25 becomes 0.75, halfway back from 40 to 0, so 20.
    const auto clip = Swing(40, true);
    struct Case {
        float time;
        float pitch;
    };
    // From the last key the loop runs back to the first over the rest of the duration.
    for (const Case c : {Case{0.25f, 20}, Case{0.5f, 40}, Case{0.75f, 20}, Case{1.1f, 8}, Case{-0.25f, 20}})
        EXPECT_NEAR(Pitch(clip->Sample(c.time), "ArmLeft"), c.pitch, 0.05f) << c.time;
    // Without looping the last key's value is held, both before the clip's end (0.9) and after it
    // (3).
    const auto once = Swing(40, false);
    EXPECT_NEAR(Pitch(once->Sample(0.9f), "ArmLeft"), 40, 0.05f);
    EXPECT_NEAR(Pitch(once->Sample(3), "ArmLeft"), 40, 0.05f);
}

TEST(Animator, CrossFadesIntoTheTriggeredStateAndLeavesAOneShotForItsNextState) {
    engine::World world; // 1/60 s frames
    auto& unit = world.CreateGameObject("Unit");
    auto& skin =
        world.CreateGameObject("Body", &unit.transform()).AddComponent<engine::SkinnedMeshRenderer>();
    auto& animator = unit.AddComponent<engine::Animator>();
    animator.AddState("Idle");
    animator.AddAnyStateTransition("Cheer", "Cheer");
    auto hold = std::make_shared<AnimationClip>();
    hold->AddKey("ArmLeft", 0, {0, 0, 0});
    auto cheer = std::make_shared<AnimationClip>();
    cheer->loop = false;
    cheer->duration = 0.5f;
    // When a clip that does not loop runs out, its `next` names the state to enter; no trigger
    // takes part in the return to Idle.
    cheer->next = "Idle";
    cheer->AddKey("ArmLeft", 0, {60, 0, 0});
    animator.clips = {{"Idle", hold}, {"Cheer", cheer}};
    animator.crossFadeDuration = 0.2f;
    animator.crossFadeEase = engine::Ease::Linear;

    world.Frames(2);
    animator.SetTrigger("Cheer");
    world.Frames(6); // 0.1 s into the fade
    EXPECT_EQ(animator.currentState(), "Cheer");
    // Six frames are half of the 0.2 s fade, so the linear blend from 0 to 60 stands at 30.
    EXPECT_NEAR(Pitch(animator.pose(), "ArmLeft"), 30, 1.0f);
    // 18 frames make 0.3 s: the fade is over, but the 0.5 s clip is not. The pose is now read from
    // the renderer on the child object, which shows that it travels there from the Animator on the
    // parent.
    world.Frames(12);
    EXPECT_NEAR(Pitch(skin.pose, "ArmLeft"), 60, 0.05f);
    world.Frames(13); // past the clip's end
    EXPECT_EQ(animator.currentState(), "Idle");
    // 15 frames are 0.25 s, longer than the fade back to Idle.
    world.Frames(15);
    EXPECT_NEAR(Pitch(skin.pose, "ArmLeft"), 0, 0.05f);
}

TEST(Animator, ACrossFadeStartsFromThePoseBeingShown) {
    // Neither clip rests: a fade from the rest pose or straight into the target would show at once.
    engine::World world; // 1/60 s frames
    auto& unit = world.CreateGameObject("Unit");
    auto& animator = unit.AddComponent<engine::Animator>();
    animator.AddState("A");
    animator.AddAnyStateTransition("B", "B");
    auto a = std::make_shared<AnimationClip>();
    a->AddKey("Arm", 0, {50, 0, 0});
    auto b = std::make_shared<AnimationClip>();
    b->AddKey("Arm", 0, {-30, 0, 0});
    animator.clips = {{"A", a}, {"B", b}};
    animator.crossFadeDuration = 0.2f;
    animator.crossFadeEase = engine::Ease::Linear;
    world.Frames(20);
    ASSERT_NEAR(Pitch(animator.pose(), "Arm"), 50, 0.05f);
    animator.SetTrigger("B");
    world.Frame(); // a twelfth of the fade
    EXPECT_EQ(animator.currentState(), "B");
    // One frame is 1/60 of a second out of 0.2, or 1/12. From 50 to -30 is a distance of 80, so
    // the pose stands near 43.3. A fade from rest would show about -2.5, a jump -30.
    EXPECT_NEAR(Pitch(animator.pose(), "Arm"), 50 - 80.0f / 12, 0.5f);
    world.Frames(12);
    EXPECT_NEAR(Pitch(animator.pose(), "Arm"), -30, 0.05f);
}

TEST(Animator, LeavesABoneToPhysicsOnceItsBodyIsDynamic) {
    engine::World world;
    auto& enemy = world.CreateGameObject("Enemy");
    auto& hip = world.CreateGameObject("Hip", &enemy.transform());
    auto& leg = world.CreateGameObject("LegLeft", &hip.transform());
    leg.transform().SetLocalPosition({0.2f, -0.5f, 0});
    auto& body = leg.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& animator = enemy.AddComponent<engine::Animator>();
    animator.AddState("LegForward");
    auto step = std::make_shared<AnimationClip>();
    // The bone is matched by the name of a game object, here two levels below the Animator. The
    // second vector is an offset from the position the leg already had: -0.5 + 0.1 gives the -0.4
    // checked below.
    step->AddKey("LegLeft", 0, {-30, 0, 0}, {0, 0.1f, 0});
    animator.clips = {{"LegForward", step}};
    animator.crossFadeDuration = 0;

    world.Frames(2);
    EXPECT_NEAR(glm::degrees(glm::pitch(leg.transform().localRotation())), -30, 0.05f);
    EXPECT_NEAR(leg.transform().localPosition().y, -0.4f, 1e-5f);

    // Death: the body goes dynamic and the pose stops reaching it.
    body.SetIsKinematic(false);
    // The clip has no turn about z, so an Animator that still wrote to this bone would show at
    // once by bringing back -30 about x.
    leg.transform().SetLocalRotation(engine::math::Euler({0, 0, 45}));
    world.Frames(3);
    EXPECT_TRUE(
        engine::math::SameRotation(leg.transform().localRotation(), engine::math::Euler({0, 0, 45}), 1));
}

} // namespace
