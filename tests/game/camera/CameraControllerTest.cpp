/*
 * Raises the game's flow events on the shared hub by hand, lets the world run for set spans of
 * real time, and compares the camera rig's working offset, pitch and follow speeds with its
 * configured base values. Those working values are what the events shift, so each test needs a
 * level started first and its events raised in game order. Shakes, looks and zooms are called
 * directly on the rig and checked through the tween handles it keeps.
 */
#include "tests/game/PlayFixture.h"
#include "tests/support/ExpectNear.h"

namespace {

using engine::Vector3;
using gametest::PlayFixture;

class CameraControllerTest : public PlayFixture {
protected:
    // Plays one whole run without input: the start event shifts the rig's view, and finishing the
    // run lets the move-complete handling undo it or, on the last run, replace it.
    void Run() {
        hub().OnMoveStartEvent.Raise();
        FinishRun();
    }
};

TEST_F(CameraControllerTest, TheFirstLevelLoadGlidesTheRigToTheMenuPoseWithoutFollowing) {
    StartLevel();
    world->RunRealSeconds(0.2);
    game::CameraController& camera = rig();
    ASSERT_TRUE(camera._startPosition);
    ExpectNear(camera.transform().position(), camera._startPosition->transform().position());
    EXPECT_FALSE(camera.shouldFollow);
    ExpectNear(camera.workingOffset(), camera.offset);
    EXPECT_EQ(camera.target,
              engine::Handle<engine::GameObject>(&crowd()._playerControllers[0]->gameObject()));
    // Not following: the rig stays put whatever the unit does.
    crowd()._playerHolders[0]->transform().SetPosition({3, 0, -20});
    // Half a second gives a following rig time to move toward the displaced unit, so an unchanged
    // position shows that it ignores the unit.
    world->RunRealSeconds(0.5);
    ExpectNear(camera.transform().position(), camera._startPosition->transform().position());
}

TEST_F(CameraControllerTest, GameStartRunsAndMoveCompletesShiftTheViewAndCancelOut) {
    StartLevel(12);
    game::CameraController& camera = rig();
    hub().OnGameStartEvent.Raise();
    world->RunRealSeconds(0.4);
    EXPECT_FALSE(camera.shouldFollow);
    // Brings the total to 0.55 s, which pins the switch to following between 0.4 s and 0.55 s
    // after the game start.
    world->RunRealSeconds(0.15);
    EXPECT_TRUE(camera.shouldFollow);
    EXPECT_EQ(camera.workingPositionSpeed(), camera.positionFollowSpeed);

    hub().OnMoveStartEvent.Raise();
    EXPECT_TRUE(camera.shouldLookAt);
    EXPECT_FLOAT_EQ(camera.workingOffset().y, camera.offset.y - camera.onMoveYDiff);
    EXPECT_FLOAT_EQ(camera.workingPitch(), camera.xRot - 12);
    EXPECT_FLOAT_EQ(camera.workingPositionSpeed(), camera.positionFollowSpeed * 0.5f);
    FinishRun();
    EXPECT_FALSE(camera.shouldLookAt);
    // Repetition exposes any shift that is not undone: a pitch left 12 lower by each run would be
    // 132 off after these ten and the one above.
    for (int i = 0; i < 10; ++i)
        Run();
    EXPECT_EQ(camera.workingOffset(), camera.offset);
    EXPECT_EQ(camera.workingPitch(), camera.xRot);
    EXPECT_EQ(camera.workingPositionSpeed(), camera.positionFollowSpeed);
    EXPECT_EQ(camera.workingRotationSpeed(), camera.rotationFollowSpeed);
}

TEST_F(CameraControllerTest, TheLastRunEndsInTheSideViewThatHolds) {
    StartLevel();
    game::CameraController& camera = rig();
    StartGame();
    Run();
    // The rig's move-complete handler ran before the level manager raised the game complete.
    ASSERT_EQ(levels().currentStageIndex, 1);
    EXPECT_TRUE(camera.shouldLookAt);
    EXPECT_EQ(camera.workingOffset(), Vector3(-6.3f, 3.5f, 2.5f));
    // The factors apply to the base speeds. Doubling the speed already halved at the run's start
    // would give only 1x here.
    EXPECT_FLOAT_EQ(camera.workingPositionSpeed(), camera.positionFollowSpeed * 2);
    EXPECT_FLOAT_EQ(camera.workingRotationSpeed(), camera.rotationFollowSpeed * 5);
}

TEST_F(CameraControllerTest, GameOverDuringARunSinksFromTheLoweredView) {
    StartLevel();
    game::CameraController& camera = rig();
    StartGame();
    hub().OnMoveStartEvent.Raise();
    // Raised before the run finishes, so the lowered height is still in force when the sink
    // begins.
    hub().OnGameOverEvent.Raise();
    EXPECT_TRUE(camera.shouldLookAt);
    // One second of game time, slowed after 0.7 s of real time.
    world->RunRealSeconds(3);
    // The height shrinks from its lowered value, the depth from the plain offset. With a height of
    // 10 and a run shift of 2, the result is 2.4, not 3.
    EXPECT_NEAR(camera.workingOffset().y, (camera.offset.y - camera.onMoveYDiff) * 0.3f, 1e-4);
    EXPECT_NEAR(camera.workingOffset().z, camera.offset.z * 0.8f, 1e-4);
    EXPECT_NEAR(camera.workingRotationSpeed(), camera.rotationFollowSpeed * 4, 1e-4);
}

TEST_F(CameraControllerTest, ShakesAreDroppedWhileOneRunsAndTheResetZeroesTheRig) {
    StartLevel();
    game::CameraController& camera = rig();
    camera.Shake(0.2f, 0.5f, 10);
    const engine::Tween first = camera.shakeTween;
    camera.Shake(0.2f, 0.5f, 10);
    EXPECT_EQ(camera.shakeTween, first);
    // The shake runs on real time: slow motion does not stretch it.
    world->time.SetTimeScale(0.1f);
    // Outlasts the 0.2 s shake in real time, while only 0.025 s of game time passes, so a shake on
    // game time would still be active.
    world->RunRealSeconds(0.25);
    EXPECT_FALSE(first.isActive());
    camera.Shake(0.2f, 0.5f, 10);
    EXPECT_NE(camera.shakeTween, first);
    world->time.SetTimeScale(1);

    // A look and a zoom are dropped while their look, wait or return is alive.
    engine::GameObject& spot = world->CreateGameObject("Spot");
    spot.transform().SetPosition({5, 0, -5});
    camera.LookAt(spot, 1);
    const engine::Tween look = camera.lookAtTween;
    camera.ZoomIn(1);
    world->RunRealSeconds(0.7);
    camera.LookAt(spot, 1);
    EXPECT_TRUE(camera.lookAtTween.isActive());
    EXPECT_NE(camera.lookAtTween, look);
    const engine::Transform& lens = game::CameraController::MainCamera->transform();
    // The zoom moves the camera within the rig, along its local z, so it doesn't disturb the rig's
    // own follow position.
    EXPECT_NEAR(lens.localPosition().z, 3, 1e-4);
    world->RunRealSeconds(2.5);
    EXPECT_FALSE(camera.zoomInTween.isActive());
    EXPECT_NEAR(lens.localPosition().z, 0, 1e-4);
    EXPECT_LT(engine::math::Angle(lens.localRotation(), engine::Quaternion(1, 0, 0, 0)), 0.01f);

    game::LevelManager::instance->RestartLevel();
    EXPECT_EQ(camera.transform().position(), Vector3(0));
    EXPECT_FALSE(camera.shouldFollow);
}

} // namespace
