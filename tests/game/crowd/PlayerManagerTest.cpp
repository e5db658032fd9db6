#include "engine/render/LineRenderer.h"
#include "game/core/StageEntity.h"
#include "game/crowd/PathManager.h"
#include "tests/game/PlayFixture.h"

#include <cmath>

namespace {

using engine::Vector3;
using gametest::PlayFixture;

class PlayerManagerTest : public PlayFixture {
protected:
    game::PlayerController& Unit(std::size_t i) { return *crowd()._playerControllers.at(i); }
    engine::Transform& Holder(std::size_t i) { return crowd()._playerHolders.at(i)->transform(); }
    /// Adds units by a pickup and waits until they have popped in.
    void Grow(int amount) {
        hub().OnPlayerPickupEvent.Raise(amount);
        world->RunRealSeconds(0.05 * amount + 0.05);
    }
};

TEST_F(PlayerManagerTest, ALevelStartsWithOneActiveUnitInTheFrontSlot) {
    StartLevel();
    ASSERT_EQ(crowd()._playerHolders.size(), 10u);
    EXPECT_EQ(crowd()._playerHolders[9]->name, "Holder_9");
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(Holder(i).position(), Vector3(0, 0, 2.0f * static_cast<float>(i)));
    ASSERT_EQ(crowd().playerCount, 1);
    EXPECT_EQ(Unit(0).transform().parent(), &Holder(0));
    EXPECT_EQ(Unit(0).EntityStrength->_strenghtHolder->transform().localScale(), Vector3(1.2f));
    EXPECT_TRUE(Unit(0).particleForceField->activeSelf());
    // The unit pops in over 0.15 s and takes the saved base strength.
    world->RunRealSeconds(0.2);
    EXPECT_NEAR(Unit(0).transform().localScale().x, 1, 1e-4);
    EXPECT_EQ(Unit(0).EntityStrength->strength, data->currentStrength);
}

TEST_F(PlayerManagerTest, APickupPopsUnitsIn50MillisecondsApartUpToTheSlotCount) {
    StartLevel();
    const int pickupFeedback = crowd().playerPickupFeedback->playCount();
    hub().OnPlayerPickupEvent.Raise(3);
    std::vector<double> addedAt;
    for (int count = 1; addedAt.size() < 3 && world->time.realtimeSinceStartup() < 2;) {
        world->Frame();
        for (; count < crowd().playerCount; ++count)
            addedAt.push_back(world->time.realtimeSinceStartup());
    }
    ASSERT_EQ(addedAt.size(), 3u);
    EXPECT_NEAR(addedAt[1] - addedAt[0], 0.05, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(addedAt[2] - addedAt[1], 0.05, 1.0 / 60 + 1e-6);
    EXPECT_EQ(crowd().playerPickupFeedback->playCount(), pickupFeedback + 1);
    EXPECT_FALSE(Unit(3).particleForceField->activeSelf());
    EXPECT_EQ(Unit(3).index, 3);
    EXPECT_EQ(Unit(3).transform().parent(), &Holder(3));
    Grow(4);
    Grow(3); // two fit; the third call finds ten units
    EXPECT_EQ(crowd().playerCount, 10);
    EXPECT_EQ(crowd()._playerBuffer.size(), 10u);
    Grow(0);
    EXPECT_EQ(crowd().playerCount, 10);
}

TEST_F(PlayerManagerTest, AFrontDeathRenumbersSlidesTheFollowersAndRetargetsTheCamera) {
    StartLevel();
    Grow(2);
    game::PlayerController& second = Unit(1);
    game::PlayerController& third = Unit(2);
    crowd().FrontPlayerDeath();
    EXPECT_EQ(crowd().playerCount, 2);
    ASSERT_EQ(crowd()._playerControllers.size(), 2u);
    EXPECT_EQ(&Unit(0), &second);
    EXPECT_EQ(second.index, 0);
    EXPECT_EQ(third.index, 1);
    EXPECT_EQ(second.EntityStrength->_strenghtHolder->transform().localScale(), Vector3(1.2f));
    EXPECT_EQ(third.EntityStrength->_strenghtHolder->transform().localScale(), Vector3(0.8f));
    // Only the front unit shows the crowd's strength; the new front's badge comes out.
    EXPECT_TRUE(second.EntityStrength->_strenghtHolder->activeSelf());
    EXPECT_FALSE(third.EntityStrength->_strenghtHolder->activeSelf());
    EXPECT_EQ(rig().target, engine::Handle<engine::GameObject>(&second.gameObject()));
    // Each keeps its world place at first (one slot behind, -z in the turned holder), then slides into
    // its new slot over 0.15 s.
    EXPECT_EQ(second.transform().parent(), &Holder(0));
    EXPECT_NEAR(second.transform().localPosition().z, -2, 1e-4);
    world->RunRealSeconds(0.1);
    EXPECT_LT(second.transform().localPosition().z, -0.01f);
    EXPECT_GT(second.transform().localPosition().z, -2);
    world->RunRealSeconds(0.1);
    EXPECT_NEAR(glm::length(second.transform().localPosition()), 0, 1e-4);
    EXPECT_NEAR(glm::length(third.transform().position() - Holder(1).position()), 0, 1e-4);
}

TEST_F(PlayerManagerTest, TheLastDeathEndsTheGameOnceAndTheCrowdTakesNoMoreUnits) {
    StartLevel();
    int* gameOvers = Count(hub().OnGameOverEvent);
    crowd().FrontPlayerDeath();
    EXPECT_EQ(*gameOvers, 1);
    EXPECT_EQ(crowd().playerCount, 0);
    EXPECT_EQ(crowd()._playerControllers.size(), 1u);
    crowd().FrontPlayerDeath();
    EXPECT_EQ(*gameOvers, 1);
    Grow(2);
    crowd().AddPlayer();
    EXPECT_EQ(crowd().playerCount, 0);
    EXPECT_EQ(crowd()._playerBuffer.size(), 1u);
    // The reset destroys the dead unit too, and the next load starts a fresh crowd.
    engine::Handle<game::PlayerController> dead = crowd()._playerBuffer[0];
    game::LevelManager::instance->RestartLevel();
    world->RunRealSeconds(0.5);
    EXPECT_FALSE(dead);
    EXPECT_EQ(crowd().playerCount, 1);
}

TEST_F(PlayerManagerTest, TheCrowdRunsTheReleasedPathAndSettlesBackIntoAFile) {
    StartLevel(2);
    Grow(2);
    StartGame();
    int* starts = Count(hub().OnMoveStartEvent);
    int* completes = Count(hub().OnMoveCompleteEvent);
    game::PathManager& path = *game::LevelEntity::instance->stages[0]->_pathManager;
    Press(300);
    DragTo(420, 4);
    const std::vector<Vector3> points = path.points;
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += glm::length(points[i] - points[i - 1]);
    const double releasedAt = world->time.time();
    Release();
    ASSERT_TRUE(crowd().isMoving);
    EXPECT_EQ(*starts, 1);
    // Mid-run: the front slot moves at the hub's speed and faces where it goes.
    world->RunRealSeconds(1);
    const Vector3 before = Holder(0).position();
    const uint64_t stepsBefore = world->time.fixedStepCount();
    world->Frames(12);
    const Vector3 step = Holder(0).position() - before;
    const double seconds = static_cast<double>(world->time.fixedStepCount() - stepsBefore) * 0.02;
    EXPECT_NEAR(glm::length(step) / seconds, hub().moveSpeed, 0.1);
    EXPECT_GT(glm::dot(glm::normalize(step), Holder(0).forward()), 0.98f);
    // Every slot runs, the empty ones too.
    EXPECT_LT(Holder(9).position().z, 18 - 4);

    RunUntilStopped();
    EXPECT_EQ(*completes, 1);
    EXPECT_NEAR(world->time.time() - releasedAt, length / hub().moveSpeed, 0.1);
    // The first to arrive stopped at the path's end; the settling of this frame moves only its x.
    EXPECT_NEAR(Holder(0).position().z, points.back().z, 1e-3);
    const float frontZ = Holder(0).position().z;
    // The file swings back onto the centre line, slot after slot, keeping the run's depth.
    world->RunRealSeconds(1);
    EXPECT_EQ(*completes, 1);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(Holder(i).localPosition().x, 0, 1e-3) << "slot " << i;
        EXPECT_TRUE(
            engine::math::SameRotation(Holder(i).localRotation(), engine::math::Euler({0, 180, 0}), 0.1f))
            << "slot " << i;
    }
    EXPECT_NEAR(Holder(0).position().z, frontZ, 1e-4);
}

TEST_F(PlayerManagerTest, ADragRightAfterTheStageChangeRunsTheNextStagesPath) {
    StartLevel(2);
    StartGame();
    DrawPath(300, 420);
    RunUntilStopped();
    ASSERT_EQ(levels().currentStageIndex, 1);
    // The finished stage's path has let go of the pointer: only the next one bends and runs.
    const game::PathManager& next = *game::LevelEntity::instance->stages[1]->_pathManager;
    DrawPath(300, 240);
    ASSERT_TRUE(crowd().isMoving);
    const Vector3 end = next.points.back();
    RunUntilStopped();
    EXPECT_NEAR(Holder(0).position().z, end.z, 1e-3);
    EXPECT_EQ(levels().currentStageIndex, 2);
}

TEST_F(PlayerManagerTest, TheNextLevelAfterAWonOneStartsWithOneUnitInTheFrontSlot) {
    StartLevel();
    Grow(2);
    StartGame();
    DrawPath(300, 420);
    RunUntilStopped();
    ASSERT_EQ(crowd().playerCount, 3);
    levels().LoadNextLevel();
    world->RunRealSeconds(1.5);
    EXPECT_EQ(crowd().playerCount, 1);
    ASSERT_EQ(crowd()._playerControllers.size(), 1u);
    EXPECT_EQ(Unit(0).transform().parent(), &Holder(0));
    EXPECT_FALSE(crowd().isMoving);
}

} // namespace
