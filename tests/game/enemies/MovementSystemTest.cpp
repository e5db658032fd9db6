/*
 * Checks a mover that carries its holder sideways between two points or marches it forward, both
 * on game time. Each test builds one mover in the started scene, begins it with Init and steps the
 * world frame by frame to chosen times since that start. It then compares the holder's world
 * position, and in places the events the mover raised, with the values worked out from distance,
 * duration and pause.
 */
#include "game/enemies/MovementSystem.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameFlowManager.h"
#include "tests/game/GameFixture.h"

#include <cmath>
#include <vector>

namespace {

using gametest::GameFixture;

/// A mover object at x = 2 with its holder as child, after the mover's first frame.
class MovementSystemTest : public GameFixture {
protected:
    game::MovementSystem& Mover(float moveDist, float moveDuration, float movePause, bool march = false) {
        engine::GameObject& object = world->CreateGameObject("Mover");
        object.transform().SetPosition({2, 0, -5});
        holder = &world->CreateGameObject("Holder", &object.transform());
        game::MovementSystem& mover = object.AddComponent<game::MovementSystem>();
        mover.shouldMove = true;
        mover.shouldMarchForward = march;
        mover._holder = holder;
        mover.moveDist = moveDist;
        mover.moveDuration = moveDuration;
        mover.movePause = movePause;
        listening += mover.OnMoveRight.Add(this, [this] { rights.push_back(Now()); });
        listening += mover.OnMoveLeft.Add(this, [this] { lefts.push_back(Now()); });
        // The end points depend on moveDist and are read right after this helper returns, so the
        // fields are set before this frame runs: from x = 2 with a distance of 4 they come out as
        // 2 and 6.
        world->Frame();
        return mover;
    }
    double Now() const { return world->time.time() - startedAt; }
    void Begin(game::MovementSystem& mover) {
        // Noted before Init, because Init can raise a move event at once and the handlers measure
        // their times from here.
        startedAt = world->time.time();
        mover.Init();
    }
    /// Runs until `seconds` of game time have passed since Begin.
    void RunTo(double seconds) {
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        while (Now() < seconds - 1e-6)
            world->Frame();
    }
    float X() const { return holder->transform().position().x; }
    float Z() const { return holder->transform().position().z; }

    engine::GameObject* holder = nullptr;
    double startedAt = 0;
    std::vector<double> rights, lefts;
};

TEST_F(MovementSystemTest, BackAndForthWithAPauseAtEachEnd) {
    Start();
    game::MovementSystem& mover = Mover(4, 1, 0.5f);
    EXPECT_FLOAT_EQ(mover.p1.x, 2);
    EXPECT_FLOAT_EQ(mover.p2.x, 6);
    Begin(mover);
    // A leg takes 1 s and a pause 0.5 s, so a round lasts 3 s: out until 1, wait until 1.5, back
    // until 2.5, wait until 3. At 4 units a second, 0.25 s gives 2 + 1 = 3, and 3.25 s repeats
    // that in the second round.
    const struct {
        double at;
        float x;
    } path[] = {{0.25, 3}, {1.0, 6}, {1.5, 6}, {2.0, 4}, {2.5, 2}, {3.0, 2}, {3.25, 3}, {4.0, 6}};
    for (const auto& point : path) {
        RunTo(point.at);
        // One frame of 1/60 s at 4 units a second is about 0.067, which the tolerance just covers.
        EXPECT_NEAR(X(), point.x, 0.07f) << point.at;
    }
    EXPECT_FLOAT_EQ(holder->transform().position().z, -5);
    ASSERT_EQ(rights.size(), 2u);
    EXPECT_NEAR(rights[0], 0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(rights[1], 3, 1.0 / 60 + 1e-6);
    ASSERT_EQ(lefts.size(), 1u);
    EXPECT_NEAR(lefts[0], 1.5, 1.0 / 60 + 1e-6);
}

TEST_F(MovementSystemTest, AMarchCoversFiftyUnitsAtItsSpeedPausesAndResumes) {
    Start();
    // For a march the duration serves as the speed: 50 units at 5 a second take 10 s, from z = -5
    // to 45.
    game::MovementSystem& mover = Mover(0, 5, 0, true);
    int forward = 0;
    listening += mover.OnMoveForward.Add(this, [&] { ++forward; });
    Begin(mover);
    EXPECT_EQ(forward, 1);
    // Another tween of the holder pauses and resumes with the march.
    engine::TweenScale(holder->transform(), 3, 4).SetEase(engine::Ease::Linear);
    RunTo(2);
    EXPECT_NEAR(Z(), 5, 0.1f);
    mover.PauseMove();
    const float scale = holder->transform().localScale().x;
    RunTo(4);
    EXPECT_NEAR(Z(), 5, 0.1f);
    EXPECT_FLOAT_EQ(holder->transform().localScale().x, scale);
    mover.ContinueMove();
    RunTo(4.5);
    EXPECT_GT(holder->transform().localScale().x, scale + 0.1f);
    // 10 s of marching in all, 2 of them paused.
    RunTo(11.9);
    EXPECT_LT(Z(), 45);
    RunTo(12.1);
    EXPECT_FLOAT_EQ(Z(), 45);
    RunTo(14);
    EXPECT_FLOAT_EQ(Z(), 45);
    EXPECT_TRUE(rights.empty());
}

TEST_F(MovementSystemTest, APausedMoverHoldsAndGameOverStopsItForGood) {
    Start();
    game::MovementSystem& mover = Mover(4, 1, 0);
    Begin(mover);
    RunTo(0.5);
    mover.PauseMove();
    const float heldAt = X();
    RunTo(2);
    EXPECT_FLOAT_EQ(X(), heldAt);
    mover.ContinueMove();
    RunTo(2.25);
    // A quarter second at 4 units a second adds 1, from about 4 to 5, still short of the turn at
    // 6.
    EXPECT_NEAR(X(), heldAt + 1, 0.07f);
    hub().OnGameOverEvent.Raise();
    const float stoppedAt = X();
    // Resuming after game over must not wake the sequence again.
    mover.ContinueMove();
    RunTo(4);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
    EXPECT_FALSE(mover.seq.isActive());
}

TEST_F(MovementSystemTest, AMoverThatShouldNotMoveIgnoresInitEvenWhenSetToMarch) {
    Start();
    game::MovementSystem& mover = Mover(4, 1, 0, true);
    mover.shouldMove = false;
    int forward = 0;
    listening += mover.OnMoveForward.Add(this, [&] { ++forward; });
    Begin(mover);
    // Init has started nothing here, so these calls must cope with a mover at rest and must not
    // set it going.
    mover.PauseMove();
    mover.ContinueMove();
    RunTo(2);
    EXPECT_EQ(forward, 0);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FLOAT_EQ(Z(), -5);
}

} // namespace
