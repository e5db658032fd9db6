/*
 * Follows a ragdoll enemy from standing in its line, through being touched, held and walked back,
 * to being thrown dead. The tests start a level with one or two lines, act on an enemy by a blow,
 * a touch or a command to its line, and run the clock for a measured time. They then compare the
 * state of its rigid bodies, joint springs and animator. The crowd's strength on the hub decides
 * whether a beaten enemy falls or holds, so the tests that strike a blow set it first.
 */
#include "engine/anim/Animator.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/GameFlowManager.h"
#include "game/enemies/RagdollConnection.h"
#include "tests/game/enemies/EnemyFixture.h"

#include <set>

namespace {

using gametest::EnemyFixture;

class PureRagdollTest : public EnemyFixture {
protected:
    // Returns the stiffest spring over both angular drives of the enemy's joints and puts the
    // softest into `lowest`. When the two agree, every spring has that value. Without joints the
    // results are 0 and 1e9, so an empty list cannot pass for a uniform one.
    static float Springs(const game::PureRagdoll& enemy, float& lowest) {
        float highest = 0;
        lowest = 1e9f;
        for (const auto& joint : enemy._configurableJoints) {
            for (const engine::JointDrive& drive : {joint->angularXDrive(), joint->angularYZDrive()}) {
                highest = std::max(highest, drive.positionSpring);
                lowest = std::min(lowest, drive.positionSpring);
            }
        }
        return highest;
    }
};

TEST_F(PureRagdollTest, ABeatenEnemyIsThrownUpAndBackAndSoftensAQuarterSecondLater) {
    StartWithLine(3);
    game::PureRagdoll& enemy = Enemy(1);
    engine::Rigidbody& hip = *enemy._hipRigidbody;
    ASSERT_EQ(enemy._rigidbodies.size(), 11u);
    // Ten joints are what it takes to tie eleven bodies into one tree.
    ASSERT_EQ(enemy._configurableJoints.size(), 10u);
    EXPECT_TRUE(hip.isKinematic());
    EXPECT_GT(enemy._rigidbodies.back()->solverIterations(), 0);
    hub().currentStrength = 10;
    EXPECT_TRUE(enemy.EnemyEntity->ReduceStrength(10));
    EXPECT_TRUE(enemy.EnemyEntity->isDead);
    EXPECT_FALSE(enemy._fixedJoint);
    EXPECT_FALSE(hip.isKinematic());
    EXPECT_EQ(hip.constraints(), engine::RigidbodyConstraints::None);
    // The throw is an impulse of 200 up and 200 back, so the speed it gives is that divided by the
    // hip's mass. It is compared before any frame runs, while gravity has not yet changed it.
    const engine::Vector3 throwVelocity = engine::Vector3(0, 200, -200) / hip.mass();
    EXPECT_NEAR(glm::length(hip.velocity() - throwVelocity), 0, 1e-3f);
    EXPECT_EQ(enemy.transform().parent(), nullptr);
    EXPECT_EQ(enemy.gameObject().tag, "Untagged");
    EXPECT_FALSE(enemy.EnemyEntity->_collider->enabled());

    float lowest = 0;
    EXPECT_FLOAT_EQ(Springs(enemy, lowest), 200);
    // Checks at 0.2 s and 0.3 s bracket the quarter second after which the springs drop from 200
    // to 15.
    world->RunRealSeconds(0.2);
    EXPECT_FLOAT_EQ(Springs(enemy, lowest), 200);
    world->RunRealSeconds(0.1);
    EXPECT_FLOAT_EQ(Springs(enemy, lowest), 15);
    EXPECT_FLOAT_EQ(lowest, 15);
    // Up and back: toward +y and -z, away from the crowd running at it.
    EXPECT_GT(hip.transform().position().y, 2);
    EXPECT_LT(hip.transform().position().z, enemy.initialGlobalPosition.z - 1);
    // The standing body held its pose on few solver iterations; the thrown one has the full count back.
    for (const auto& body : enemy._rigidbodies)
        EXPECT_EQ(body->solverIterations(), 0) << body->gameObject().name;
}

TEST_F(PureRagdollTest, ABigCrowdThrowsHigherWithAVaryingLift) {
    StartWithLine(8);
    hub().isBig = true;
    std::set<float> lifts;
    for (int i = 0; i < 8; ++i) {
        engine::Rigidbody& hip = *Enemy(i)._hipRigidbody;
        Enemy(i).OnBreakForceHit();
        ASSERT_TRUE(Enemy(i).EnemyEntity->isDead);
        // Speed times mass gives back the impulse: the lift lies between the usual 200 and twice
        // that, while the push back stays at 200.
        const float lift = hip.velocity().y * hip.mass();
        EXPECT_GE(lift, 200 - 1e-2f);
        EXPECT_LE(lift, 400 + 1e-2f);
        EXPECT_NEAR(hip.velocity().z * hip.mass(), -200, 1e-2f);
        lifts.insert(lift);
    }
    // The set drops equal lifts, so more than four of eight proves that they vary and still allows
    // a few repeats.
    EXPECT_GT(lifts.size(), 4u);
}

TEST_F(PureRagdollTest, AnEnemyStrongerThanTheCrowdHoldsAndHeadButts) {
    StartWithLine(3);
    hub().currentStrength = 9;
    game::PureRagdoll& enemy = Enemy(1);
    // The blow of 12 beats the enemy's 10, hence the true result, but the crowd's 9 does not, so
    // the enemy keeps its life, strength, neighbours and fixed joint.
    EXPECT_TRUE(enemy.EnemyEntity->ReduceStrength(12));
    EXPECT_FALSE(enemy.EnemyEntity->isDead);
    EXPECT_EQ(enemy.EnemyEntity->strength(), 10);
    EXPECT_EQ(enemy.neighborLeft.Get(), &Enemy(0));
    EXPECT_EQ(enemy.neighborRight.Get(), &Enemy(2));
    EXPECT_TRUE(enemy._fixedJoint);
    EXPECT_EQ(enemy.EnemyEntity->_headButtParticle->playCount(), 1);
}

TEST_F(PureRagdollTest, AHitEnemyIsPulledBackUntilItStraysTooFar) {
    StartWithLine(3);
    world->RunRealSeconds(0.6);
    game::PureRagdoll& enemy = Enemy(1);
    engine::Transform& hip = enemy._hipRigidbody->transform();
    enemy.OnHit();
    ASSERT_TRUE(enemy.isBodyHit);
    const uint64_t steps = world->time.fixedStepCount();
    // Counted in fixed steps, because the pull acts once in each and a frame may bring none. From
    // 0 the hip goes to -0.25, -0.375 and -0.4375, which leaves an eighth of the way after three
    // steps.
    while (world->time.fixedStepCount() < steps + 3)
        world->Frame();
    // Half of the way to -0.5 in every step of 0.02 s.
    EXPECT_NEAR(hip.localPosition().z, -0.5f * (1 - 0.125f), 1e-4f);

    // Strayed too far from where the touch found it, the enemy is no longer pulled back.
    enemy.transform().SetPosition(enemy.initialGlobalPosition + engine::Vector3(1.6f, 0, 0));
    // The hip's position is local to the enemy, so moving the enemy as a whole does not show in
    // it; a change over the next frames could come only from the pull.
    const float strayed = hip.localPosition().z;
    world->Frames(3);
    EXPECT_FLOAT_EQ(hip.localPosition().z, strayed);
}

TEST_F(PureRagdollTest, TheWalkBackCarriesAHeldHipToItsPlaceAndLeavesTheRestOfTheLineAsleep) {
    StartWith(R"("enemyLines": [
        { "position": [0, 0, -12], "spawnOffset": 1.5, "count": 3, "strength": 10 },
        { "position": [0, 0, -18], "spawnOffset": 1.5, "count": 3, "strength": 10 } ])");
    BeginPlay();
    world->RunRealSeconds(0.6);
    game::PureRagdoll& held = Enemy(1);
    engine::Transform& hip = held._hipRigidbody->transform();
    // Taken before the touch, as the place the hip has to come back to.
    const engine::Vector3 place = hip.localPosition();
    held.OnHit();
    world->RunRealSeconds(2);
    // Makes sure that the hip really was pulled away, or the walk back would have nothing to show.
    ASSERT_LT(hip.localPosition().z, place.z - 0.4f);
    // The line nobody touched has gone to sleep standing.
    const auto sleeping = [&](int line) {
        // Kinematic bodies are left out, since the simulation does not move them and the hip of a
        // standing enemy is one.
        for (const auto& enemy : Line(line)._pureRagdollList)
            for (const auto& body : enemy->_rigidbodies)
                if (!body->isKinematic() && !body->isSleeping()) return false;
        return true;
    };
    // The line has to be asleep before the command, or the checks in the loop below could not show
    // that the command left it so.
    ASSERT_TRUE(sleeping(1));

    for (int line = 0; line < 2; ++line)
        Line(line).MoveToInitialPosition();
    // 25 frames of 1/60 s are about 0.42 s, well over the 0.125 s the way takes. Sleep is checked
    // in every frame, because a body woken by the command could have dozed off again by the end.
    for (int step = 0; step < 25; ++step) {
        world->Frame();
        ASSERT_TRUE(sleeping(1)) << "step " << step;
    }
    // Half a unit at 4 units a second: back within a quarter second, the hip carried, not thrown free.
    EXPECT_NEAR(glm::length(hip.localPosition() - place), 0, 1e-4f);
    EXPECT_TRUE(held._hipRigidbody->isKinematic());
    EXPECT_FALSE(held.isBodyHit);
}

TEST_F(PureRagdollTest, TriggersFollowTheLineAndIdleOnlyOnAStandingLine) {
    StartWith(R"("enemyLines": [
        { "position": [0, 0, -12], "spawnOffset": 1.5, "count": 2, "strength": 10 },
        { "position": [0, 0, -18], "spawnOffset": 1.5, "count": 2, "strength": 10,
          "mover": { "moveDist": 2, "moveDuration": 1 } } ])");
    // The start of play sets the second line's mover going, and that is what sends its enemies the
    // sideways trigger.
    BeginPlay();
    auto& standing = *Enemy(0, 0)._animator;
    auto& moving = *Enemy(0, 1)._animator;
    EXPECT_EQ(standing.TriggerCount("LegSideway"), 0);
    EXPECT_EQ(moving.TriggerCount("LegSideway"), 1);
    Enemy(0, 0).PlayIdle();
    Enemy(0, 1).PlayIdle();
    EXPECT_EQ(standing.TriggerCount("Idle"), 1);
    // The line is moving, so the request to idle is dropped and the sideways walk is not
    // interrupted.
    EXPECT_EQ(moving.TriggerCount("Idle"), 0);
    Enemy(1, 0).OnHit();
    EXPECT_EQ(Enemy(1, 0)._animator->TriggerCount("LegForward"), 1);
    // Death hands the body to physics.
    hub().currentStrength = 10;
    Enemy(1, 0).EnemyEntity->ReduceStrength(10);
    EXPECT_FALSE(Enemy(1, 0)._animator->enabled());
    EXPECT_EQ(Enemy(1, 0)._skinnedMeshRenderer->material, Enemy(1, 0)._deadMat);
}

TEST_F(PureRagdollTest, ALevelReloadedWhileAnEnemyFallsSkipsItsSpringChange) {
    StartWithLine(3);
    hub().currentStrength = 10;
    Enemy(0).EnemyEntity->ReduceStrength(10);
    // Short of the quarter second, so the spring change is still due when the level is reloaded.
    world->RunRealSeconds(0.1);
    levels().RestartLevel();
    // Long enough for the reload and for the moment when the old enemy's springs would have
    // changed.
    world->RunRealSeconds(1);
    ASSERT_TRUE(game::LevelEntity::instance);
    float lowest = 0;
    // Enemy(0) is looked up again through the current level, so this is the new enemy. Highest and
    // lowest both at 200 show that none of its springs was softened on behalf of the old one.
    EXPECT_FLOAT_EQ(Springs(Enemy(0), lowest), 200);
    EXPECT_FLOAT_EQ(lowest, 200);
    EXPECT_FALSE(Enemy(0).EnemyEntity->isDead);
}

} // namespace
