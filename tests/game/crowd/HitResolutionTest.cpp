#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/crowd/PlayerCollision.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerManager.h"
#include "game/enemies/MovementSystem.h"
#include "game/enemies/PickupEntity.h"
#include "tests/game/enemies/EnemyFixture.h"

#include <vector>

namespace {

using gametest::EnemyFixture;

/// A crowd of units with the given strengths, front first, run straight down -z from the origin.
class HitResolutionTest : public EnemyFixture {
protected:
    game::PlayerManager& crowd() { return *game::PlayerManager::instance; }
    game::PlayerController& Unit(int index) {
        return *crowd()._playerControllers[static_cast<std::size_t>(index)];
    }
    /// Gives the crowd its units (the level gave it one) and sets their strengths and the hub's.
    void Crowd(const std::vector<int>& strengths, int hubStrength) {
        BeginPlay();
        hub().OnPlayerPickupEvent.Raise(static_cast<int>(strengths.size()) - 1);
        world->RunRealSeconds(0.1 * static_cast<double>(strengths.size()) + 0.1);
        ASSERT_EQ(crowd().playerCount, static_cast<int>(strengths.size()));
        for (std::size_t i = 0; i < strengths.size(); ++i)
            Unit(static_cast<int>(i)).EntityStrength->strength = strengths[i];
        hub().currentStrength = hubStrength;
        hub().OnEnemyDeathEvent.Add(this, [this] { deathsAt.push_back(world->time.time()); });
        hub().OnGameOverEvent.Add(this, [this] { ++gameOvers; });
        hub().OnReduceStrengthEvent.Add(this, [this] { ++reductions; });
    }
    void Run(float length = 30) { crowd().MoveStart({{0, 0, 0}, {0, 0, -length / 2}, {0, 0, -length}}); }
    /// Runs until `done` holds or `seconds` of game time have passed; true if it held.
    template <typename F> bool RunUntil(F done, double seconds = 10) {
        const double until = world->time.time() + seconds;
        while (!done() && world->time.time() < until)
            world->Frame();
        return done();
    }
    float RunSpeed() { return crowd()._moveTweenList.front().timeScale(); }
    /// Once the run started: both lines' single enemies fall, the crowd's last unit keeps `left`, so does
    /// the hub, and the run reaches its end.
    void BothFallLeaving(int left) {
        ASSERT_TRUE(RunUntil([&] { return !crowd().isMoving; }));
        EXPECT_EQ(Deaths(0) + Deaths(1), "11");
        EXPECT_EQ(crowd().playerCount, 1);
        EXPECT_EQ(Strength(0), left);
        EXPECT_EQ(hub().currentStrength, left);
        EXPECT_EQ(gameOvers, 0);
    }
    int Strength(int index) { return Unit(index).EntityStrength->strength; }
    void TearDown() override {
        if (world) {
            hub().OnEnemyDeathEvent.Remove(this);
            hub().OnGameOverEvent.Remove(this);
            hub().OnReduceStrengthEvent.Remove(this);
        }
        EnemyFixture::TearDown();
    }

    std::vector<double> deathsAt;
    int gameOvers = 0;
    int reductions = 0;
};

/// An enemy line at (x, 0, z), 1.5 units between neighbours.
std::string LineJson(float x, int z, const std::string& strengths, const std::string& extra = "") {
    return R"({ "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "spawnOffset": 1.5, "strengths": )" + strengths + extra + " }";
}

TEST_F(HitResolutionTest, AStrongerFrontUnitBeatsTheEnemyAndKeepsTheDifference) {
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[20]") + " ]");
    Crowd({30, 30, 30}, 30);
    Run();
    ASSERT_TRUE(RunUntil([&] { return Enemy(0).isBodyHit; }));
    EXPECT_TRUE(RunUntil([&] { return RunSpeed() < 1; }, 0.1));
    ASSERT_TRUE(RunUntil([&] { return !deathsAt.empty(); }, 0.5));
    EXPECT_EQ(Strength(0), 10);
    EXPECT_EQ(Strength(1), 30);
    EXPECT_EQ(hub().currentStrength, 10);
    EXPECT_EQ(reductions, 1);
    EXPECT_FLOAT_EQ(RunSpeed(), 1);
    EXPECT_EQ(crowd().playerCount, 3);
    EXPECT_TRUE(RunUntil([&] { return !crowd().isMoving; }));
    EXPECT_EQ(gameOvers, 0);
}

TEST_F(HitResolutionTest, ATieKillsBothAndTheRunGoesOn) {
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[20]") + " ]");
    Crowd({20, 20}, 20);
    Run();
    ASSERT_TRUE(RunUntil([&] { return !deathsAt.empty(); }));
    EXPECT_EQ(crowd().playerCount, 1);
    EXPECT_EQ(Strength(0), 20);
    EXPECT_EQ(hub().currentStrength, 0);
    EXPECT_FLOAT_EQ(RunSpeed(), 1);
    EXPECT_TRUE(RunUntil([&] { return !crowd().isMoving; }));
    EXPECT_EQ(gameOvers, 0);
}

TEST_F(HitResolutionTest, AWeakerFrontUnitDiesAndTheNextFightsTheWeakenedEnemy) {
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[25]") + " ]");
    Crowd({10, 30}, 30);
    Run();
    game::EnemyEntity& enemy = *Enemy(0).EnemyEntity;
    ASSERT_TRUE(RunUntil([&] { return crowd().playerCount == 1; }));
    EXPECT_EQ(enemy.strength(), 15);
    EXPECT_FALSE(enemy.isDead);
    // A lost fight leaves the hub's strength alone.
    EXPECT_EQ(hub().currentStrength, 30);
    // The crowd comes to a standstill in front of the enemy until the next unit beats it.
    ASSERT_TRUE(RunUntil([&] { return enemy.isDead; }, 3));
    EXPECT_EQ(Strength(0), 15);
    EXPECT_EQ(hub().currentStrength, 15);
    EXPECT_EQ(crowd().playerCount, 1);
    EXPECT_TRUE(RunUntil([&] { return !crowd().isMoving; }));
}

TEST_F(HitResolutionTest, AnEnemyBeatenAfterATieFalls) {
    // The front unit of 20 ties the first enemy and dies: the hub is left at 0.
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[20]") + ", " + LineJson(0, -14, "[20]") + " ]");
    Crowd({20, 30}, 20);
    Run();
    BothFallLeaving(10);
}

TEST_F(HitResolutionTest, AnEnemyBeatenAfterASmallLeftoverFalls) {
    // The front unit of 25 beats the first enemy with 5 left (the hub's 5), then loses to the second,
    // which it weakens to 15; the hub keeps its 5 through the lost fight.
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[20]") + ", " + LineJson(0, -14, "[20]") + " ]");
    Crowd({25, 30}, 25);
    Run();
    ASSERT_TRUE(RunUntil([&] { return crowd().playerCount == 1; }));
    EXPECT_EQ(hub().currentStrength, 5);
    BothFallLeaving(15);
}

TEST_F(HitResolutionTest, ACrowdTooWeakInTotalIsLostAndWearsTheEnemyDown) {
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[20]") + " ]");
    Crowd({5, 5, 5}, 30);
    Run();
    ASSERT_TRUE(RunUntil([&] { return gameOvers > 0; }));
    EXPECT_EQ(Enemy(0).EnemyEntity->strength(), 5);
    EXPECT_FALSE(Enemy(0).EnemyEntity->isDead);
    world->RunRealSeconds(2);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(game::GameManager::instance->isGameOver);
}

TEST_F(HitResolutionTest, ASecondEnemyWaitsForTheGateToReopen) {
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[5]") + ", " + LineJson(0, -13, "[5]") + " ]");
    Crowd({30, 30}, 30);
    Run();
    ASSERT_TRUE(RunUntil([&] { return deathsAt.size() == 2; }));
    EXPECT_GE(deathsAt[1] - deathsAt[0], 0.2 - 1e-6);
    EXPECT_EQ(Strength(0), 20);
}

TEST_F(HitResolutionTest, ABigCrowdBreaksAWholeLineAndIgnoresObstacles) {
    StartWith(
        R"("enemyLines": [ )" + LineJson(-2, -12, "[90, 90, 90, 90]") +
        R"( ], "obstacles": [ { "position": [0, 0, -6], "mover": { "moveDist": 0.5, "moveDuration": 1 } } ])");
    Crowd({5}, 5);
    hub().OnGetBigEvent.Raise();
    auto& haptics = world->Service<engine::Haptics>();
    haptics.ClearRecord();
    Run();
    ASSERT_TRUE(RunUntil([&] { return deathsAt.size() == 4; }));
    EXPECT_EQ(Deaths(), "1111");
    EXPECT_EQ(crowd().playerCount, 1);
    EXPECT_FALSE(crowd().hasHitObstacle);
    EXPECT_EQ(Unit(0).gameObject().GetComponent<game::PlayerCollision>()->hitParticle->playCount(), 0);
    for (const auto& pulse : haptics.pulses())
        EXPECT_NE(pulse.kind, engine::HapticKind::Heavy);
}

TEST_F(HitResolutionTest, AnObstacleKillsTheCrowdFrontFirstAndASecondOneOnlyFlashes) {
    StartWith(R"("obstacles": [
        { "position": [0, 0, -6], "mover": { "moveDist": 0.01, "moveDuration": 1 } },
        { "position": [0, 0, -6.5], "mover": { "moveDist": 0.01, "moveDuration": 1 } } ])");
    Crowd({5, 5, 5}, 5);
    std::vector<double> unitDeaths;
    crowd().OnUnitDeathEvent.Add(this,
                                 [&](int) { unitDeaths.push_back(world->time.realtimeSinceStartup()); });
    int strikes = 0;
    crowd().OnObstacleHitEvent.Add(this, [&] { ++strikes; });
    auto& haptics = world->Service<engine::Haptics>();
    haptics.ClearRecord();
    Run();
    ASSERT_TRUE(RunUntil([&] { return crowd().hasHitObstacle; }));
    // Units added after the strike die with the crowd.
    hub().OnPlayerPickupEvent.Raise(1);
    ASSERT_TRUE(RunUntil([&] { return gameOvers > 0; }, 3));
    world->RunRealSeconds(1);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(crowd().playerCount, 0);
    ASSERT_EQ(unitDeaths.size(), 4u);
    for (std::size_t i = 1; i < unitDeaths.size(); ++i)
        EXPECT_NEAR(unitDeaths[i] - unitDeaths[i - 1], 0.15, 1.0 / 60 + 1e-6);
    int heavy = 0;
    for (const auto& pulse : haptics.pulses())
        heavy += pulse.kind == engine::HapticKind::Heavy ? 1 : 0;
    EXPECT_GE(heavy, 2);
    // Both obstacles were struck and stopped where they stood.
    for (game::MovementSystem* mover : Stage().gameObject().GetComponentsInChildren<game::MovementSystem>())
        EXPECT_FALSE(mover->seq.isPlaying());
    // Every strike is told, the second obstacle's too, but only the first kills.
    EXPECT_GE(strikes, 2);
    crowd().OnUnitDeathEvent.Remove(this);
    crowd().OnObstacleHitEvent.Remove(this);
}

TEST_F(HitResolutionTest, TheFirstObstacleDeathComesFromTheDelayedActionsNotFromTheContact) {
    StartWith(R"("obstacles": [ { "position": [0, 0, -6] } ])");
    Crowd({5, 5}, 5);
    engine::Collider* obstacle = nullptr;
    for (engine::Collider* collider : Stage().gameObject().GetComponentsInChildren<engine::Collider>())
        if (collider->gameObject().tag == "Obstacle") obstacle = collider;
    ASSERT_TRUE(obstacle);
    Unit(0).gameObject().GetComponent<game::PlayerCollision>()->OnTriggerStay(*obstacle);
    ASSERT_TRUE(crowd().hasHitObstacle);
    EXPECT_EQ(crowd().playerCount, 2);
    world->Frame();
    EXPECT_EQ(crowd().playerCount, 1);
}

TEST_F(HitResolutionTest, AfterAnObstacleDeathAndARetryTheNextStrikeIsAGameOverAgain) {
    StartWith(R"("obstacles": [ { "position": [0, 0, -6] } ])");
    Crowd({5, 5}, 5);
    Run();
    ASSERT_TRUE(RunUntil([&] { return gameOvers == 1; }));
    levels().RestartLevel();
    world->RunRealSeconds(1.5);
    ASSERT_EQ(crowd().playerCount, 1) << "the reloaded level's first unit";
    BeginPlay();
    Run();
    EXPECT_TRUE(RunUntil([&] { return gameOvers == 2; }));
    world->RunRealSeconds(1);
    EXPECT_EQ(gameOvers, 2);
    EXPECT_EQ(crowd().playerCount, 0);
}

TEST_F(HitResolutionTest, OnlyTheFrontUnitCollectsAPickupAndOnlyOnce) {
    StartWith(R"("pickups": [ { "type": "Player", "add": 2, "position": [0, 0, -6] } ])");
    Crowd({5, 5}, 5);
    game::PickupEntity& pickup = *Stage().gameObject().GetComponentInChildren<game::PickupEntity>();
    int raised = 0;
    hub().OnPlayerPickupEvent.Add(this, [&](int) { ++raised; });
    // A follower inside the trigger collects nothing.
    Unit(1).gameObject().GetComponent<game::PlayerCollision>()->OnTriggerStay(*pickup._collider);
    EXPECT_EQ(raised, 0);
    Run();
    ASSERT_TRUE(RunUntil([&] { return !crowd().isMoving; }));
    EXPECT_EQ(raised, 1);
    hub().OnPlayerPickupEvent.Remove(this);
}

TEST_F(HitResolutionTest, AStrengthPickupSlowsTimeForAMomentAndAnEnemyDeathRestoresIt) {
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[5]") + " ]");
    Crowd({30}, 30);
    hub().OnPickupStrengthEvent.Raise(5);
    world->RunRealSeconds(0.15);
    EXPECT_LT(world->time.timeScale(), 1);
    EXPECT_GT(world->time.timeScale(), 0.2f);
    EXPECT_NEAR(world->time.fixedDeltaTime(), world->time.timeScale() * 0.02f, 1e-5f);
    world->RunRealSeconds(0.2);
    EXPECT_FLOAT_EQ(world->time.timeScale(), 1);
    hub().OnPickupStrengthEvent.Raise(5);
    world->RunRealSeconds(0.1);
    ASSERT_LT(world->time.timeScale(), 1);
    hub().OnEnemyDeathEvent.Raise();
    EXPECT_FLOAT_EQ(world->time.timeScale(), 1);
}

/// Follows the walk-back of the line's surviving enemies for `seconds` of real time after the run ended:
/// their lowest hip height, and at the end their largest distance from their standing place (where the
/// enemy object holds its hip as built).
struct WalkBack {
    float lowestHip = 1e9f;
    float farthestFromPlace = 0;
};

WalkBack FollowWalkBack(engine::World& world, game::RagdollSpawner& line, double seconds) {
    std::vector<engine::Handle<game::PureRagdoll>> survivors;
    for (const auto& enemy : line._pureRagdollList)
        if (!enemy->EnemyEntity->isDead) survivors.push_back(enemy);
    WalkBack measured;
    const double until = world.time.realtimeSinceStartup() + seconds;
    while (world.time.realtimeSinceStartup() < until) {
        world.Frame();
        for (const auto& enemy : survivors)
            measured.lowestHip = std::min(measured.lowestHip, enemy->_hipRigidbody->transform().position().y);
    }
    for (const auto& enemy : survivors) {
        EXPECT_TRUE(enemy->_hipRigidbody->isKinematic());
        const engine::Vector3 place = enemy->transform().TransformPoint({0, 1, 0});
        measured.farthestFromPlace = std::max(
            measured.farthestFromPlace, glm::length(enemy->_hipRigidbody->transform().position() - place));
    }
    return measured;
}

TEST_F(HitResolutionTest, SurvivorsWalkBackStandingAfterAWonLevel) {
    // The first enemy falls; the others hold hands and stay. The run's end closes the only stage.
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[5, 50, 50, 50]") + " ]");
    Crowd({30}, 30);
    Run(14);
    ASSERT_TRUE(RunUntil([&] { return !crowd().isMoving; }));
    ASSERT_EQ(Deaths(), "1000");
    ASSERT_EQ(gameOvers, 0);
    // The stage of a finished run goes 3 s after its end.
    const WalkBack walk = FollowWalkBack(*world, Line(), 2.5);
    EXPECT_GT(walk.lowestHip, 0.8f);
    EXPECT_LT(walk.farthestFromPlace, 0.2f);
}

TEST_F(HitResolutionTest, SurvivorsLaughAndWalkBackStandingAfterGameOver) {
    StartWith(R"("enemyLines": [ )" + LineJson(0, -12, "[5, 50, 50, 50]") + " ]");
    Crowd({3}, 3);
    Run();
    ASSERT_TRUE(RunUntil([&] { return gameOvers > 0; }));
    ASSERT_EQ(Deaths(), "0000");
    // Every enemy of the started stage laughs at the loss: the bubble shows, and pops up from 0.3 s on.
    world->RunRealSeconds(0.3);
    for (const auto& enemy : Line()._pureRagdollList)
        EXPECT_TRUE(enemy->EnemyEntity->_emojiSystem->_holder->activeInHierarchy()) << enemy->index;
    // Slow motion from 0.7 s on slows the physics: a fall takes longer.
    const WalkBack walk = FollowWalkBack(*world, Line(), 6);
    EXPECT_GT(walk.lowestHip, 0.8f);
    EXPECT_LT(walk.farthestFromPlace, 0.2f);
}

TEST_F(HitResolutionTest, ATouchPausesTheLinesMover) {
    StartWith(R"("enemyLines": [ )" + LineJson(-1.5f, -12, "[5, 5, 5]", R"(,
        "mover": { "moveDist": 1, "moveDuration": 2, "movePause": 0 })") +
              " ]");
    Crowd({3, 3, 3}, 3);
    game::MovementSystem& mover = *Line(0).movementSystem;
    Run();
    ASSERT_TRUE(RunUntil([&] { return Enemy(0).isBodyHit || Enemy(1).isBodyHit || Enemy(2).isBodyHit; }));
    EXPECT_FALSE(mover.seq.isPlaying());
}

} // namespace
