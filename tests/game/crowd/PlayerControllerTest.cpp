#include "engine/platform/Haptics.h"
#include "tests/game/PlayFixture.h"

namespace {

using engine::Vector3;
using gametest::PlayFixture;

class PlayerControllerTest : public PlayFixture {
protected:
    game::PlayerController& Unit(std::size_t i) { return *crowd()._playerControllers.at(i); }
    const engine::Animator& AnimatorOf(game::PlayerController& unit) { return *unit.AvatarBody->_animator; }
    void Grow(int amount) {
        hub().OnPlayerPickupEvent.Raise(amount);
        world->RunRealSeconds(0.05 * amount + 0.1);
    }
};

TEST_F(PlayerControllerTest, RunCheerAndVictoryFireWhenTheRunsSayAndNotWithinTheCall) {
    StartLevel(2);
    Grow(1);
    StartGame();
    game::PlayerController& unit = Unit(1);
    const auto& animator = AnimatorOf(unit);
    Press(300);
    DragTo(400, 3);
    pointer().InjectUp(pointer().position());
    world->Frame();
    ASSERT_TRUE(crowd().isMoving);
    EXPECT_TRUE(unit.dustParticle->isEmitting());
    // Requested in this frame's input, set by the wait's end in the next frame.
    EXPECT_EQ(animator.TriggerCount("Run"), 0);
    world->Frame();
    EXPECT_EQ(animator.TriggerCount("Run"), 1);
    RunUntilStopped();
    world->Frames(2);
    EXPECT_EQ(animator.TriggerCount("Cheer"), 1);
    // The second and last stage: victory, no cheer.
    DrawPath(300, 400, 3);
    RunUntilStopped();
    world->Frames(2);
    EXPECT_EQ(animator.TriggerCount("Cheer"), 1);
    EXPECT_EQ(animator.TriggerCount("Victory"), 1);
    EXPECT_EQ(animator.currentState(), "Victory");
}

TEST_F(PlayerControllerTest, AUnitAddedDuringARunStartsRunningAtOnce) {
    StartLevel();
    StartGame();
    DrawPath(300, 400, 3);
    ASSERT_TRUE(crowd().isMoving);
    Grow(1);
    EXPECT_TRUE(Unit(1).dustParticle->isEmitting());
    EXPECT_EQ(AnimatorOf(Unit(1)).TriggerCount("Run"), 1);
}

/// Where a death throw lands, for a crowd of `units` whose front dies.
struct Throw {
    Vector3 start;
    Vector3 landing;
    Vector3 afterSidestep;
    int bounceBacks;
};

class DeathThrowTest : public PlayerControllerTest, public ::testing::WithParamInterface<int> {
protected:
    Throw DieAsFront(int units) {
        StartLevel();
        if (units > 1) Grow(units - 1);
        game::PlayerController& front = Unit(0);
        Throw result{front.transform().position(), {}, {}, 0};
        crowd().FrontPlayerDeath();
        EXPECT_EQ(front.transform().parent(), nullptr);
        EXPECT_FALSE(front._trigger->enabled());
        world->RunRealSeconds(0.19);
        EXPECT_EQ(AnimatorOf(front).TriggerCount("BounceBack"), 0);
        result.afterSidestep = front.transform().position();
        // The jump: 0.2 s delay, 0.6 s in the physics step, then physics takes over.
        world->RunRealSeconds(0.6);
        EXPECT_FALSE(front._boxCollider->enabled());
        world->RunRealSeconds(0.04);
        EXPECT_TRUE(front._boxCollider->enabled());
        EXPECT_FALSE(front.gameObject().GetComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_TRUE(front.gameObject().GetComponent<engine::Rigidbody>()->useGravity());
        EXPECT_EQ(front.dizzyParticle->playCount(), 1);
        result.landing = front.transform().position();
        result.bounceBacks = AnimatorOf(front).TriggerCount("BounceBack");
        return result;
    }
};

TEST_P(DeathThrowTest, TheThrowLandsWhereTheCrowdSizeSays) {
    const int c = GetParam() - 1; // units alive after the death
    const Throw thrown = DieAsFront(GetParam());
    EXPECT_EQ(thrown.bounceBacks, 1);
    // The unit faces -z: thrown back is toward +z. Physics has had a step or two to pull it down.
    const Vector3 moved = thrown.landing - thrown.start;
    EXPECT_NEAR(moved.y, 0, 0.05);
    if (c == 0) {
        EXPECT_NEAR(moved.x, 0, 1e-3);
        EXPECT_NEAR(moved.z, 8, 1e-3);
    } else {
        EXPECT_GE(moved.z, 1 - 1e-3);
        EXPECT_LE(moved.z, 4 + 1e-3);
        EXPECT_GE(std::abs(moved.x), 2 - 1e-3);
        EXPECT_LE(std::abs(moved.x), 4 + 1e-3);
    }
    // Only with two or more survivors does it step aside first, to the side it is then thrown to.
    const float sidestep = thrown.afterSidestep.x - thrown.start.x;
    if (c > 1) {
        EXPECT_NEAR(std::abs(sidestep), 1, 0.05);
        EXPECT_GT(sidestep * moved.x, 0);
    } else {
        EXPECT_NEAR(sidestep, 0, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Survivors, DeathThrowTest, ::testing::Values(1, 2, 3));

TEST_F(PlayerControllerTest, TheLastDeathPulsesAndShakesAgainWhenItLands) {
    StartLevel();
    auto& haptics = world->Service<engine::Haptics>();
    haptics.ClearRecord();
    crowd().FrontPlayerDeath();
    EXPECT_EQ(haptics.pulses().size(), 1u);
    world->RunRealSeconds(1);
    EXPECT_EQ(haptics.pulses().size(), 2u);
    EXPECT_TRUE(rig().shakeTween.isActive());
    // The sad emoji shows with the death.
    EXPECT_TRUE(crowd()._playerControllers.at(0)->_emojiSystem->isShown);
}

} // namespace
