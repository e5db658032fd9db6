/*
 * Raises events on the hub and the level manager and checks the state their handlers leave behind,
 * including the slow-down of time after a game over. The hub's handlers run before listeners added
 * later, which tests prove by recording hub values in listeners of their own. The hub keeps a
 * working copy of the strength in the game data and takes it afresh at start-up, on an upgrade and
 * on a reset. Open stops after the creation steps, so tests that need frames to have passed run
 * them or use Start.
 */
#include "engine/platform/TimeEffectsManager.h"
#include "game/core/GameManager.h"
#include "tests/game/GameFixture.h"

#include <cmath>

namespace {

using gametest::GameFixture;

class GameFlowManagerTest : public GameFixture {};

TEST_F(GameFlowManagerTest, StartUpLoadsTheSaveBeforeTheHubCopiesTheStrength) {
    // Strength level 3 gives 5 + 2 * 10 = 25. A hub that copied the strength before the save was
    // loaded would hold 5.
    Write("save/SaveData", "{\"currentLevelIndex\":1,\"coinAmount\":40,\"currentStrengthLevel\":3}");
    Open();
    // Creation steps only: the hub already holds the strength restored from the saved strength level.
    EXPECT_EQ(hub().currentStrength, 25);
    EXPECT_EQ(game::GameManager::GetCoin(), 40);
    EXPECT_EQ(game::GameManager::GetCurrentLevelData().name, "Three");
    // The frame rate is still unset here and becomes 60 only in the frames that follow.
    EXPECT_EQ(world->time.targetFrameRate, -1);
    world->Frames(2);
    EXPECT_EQ(world->time.targetFrameRate, 60);
    EXPECT_EQ(OpenLevel(), "Three");
}

TEST_F(GameFlowManagerTest, StrengthPickupsAreClampedAndReadFirstByTheHub) {
    Start();
    int seenByLaterListener = -1;
    listening +=
        hub().OnPickupStrengthEvent.Add(this, [&](int) { seenByLaterListener = hub().currentStrength; });
    // The new strength is held within 0 and 100, and the last case also shows that a huge pickup
    // reaches the upper limit without wrapping.
    const struct {
        int before, add, after;
    } cases[] = {{90, 30, 100}, {10, -30, 0}, {5, 5, 10}, {0, 2147483647, 100}};
    for (const auto& c : cases) {
        hub().currentStrength = c.before;
        hub().OnPickupStrengthEvent.Raise(c.add);
        EXPECT_EQ(hub().currentStrength, c.after);
        EXPECT_EQ(seenByLaterListener, c.after);
    }
}

TEST_F(GameFlowManagerTest, CoinsUpgradesBigModeAndResetFollowTheirEvents) {
    Open();
    // Listeners added right after the creation steps, as other components do before their first frame,
    // read the state that the hub's handlers have already updated.
    int coinsSeen = -1, strengthSeen = -1;
    bool bigSeen = false;
    listening += hub().OnEnemyDeathEvent.Add(this, [&] { coinsSeen = hub().collectedCoin; });
    listening += hub().OnStrengthUpgradeEvent.Add(this, [&] { strengthSeen = hub().currentStrength; });
    listening += hub().OnGetBigEvent.Add(this, [&] { bigSeen = hub().isBig; });
    world->Frames(2);

    hub().OnEnemyDeathEvent.Raise();
    hub().OnEnemyDeathEvent.Raise();
    EXPECT_EQ(hub().collectedCoin, 10);
    EXPECT_EQ(coinsSeen, 10);

    // The upgrade event carries no amount: the hub copies the value from the game data, which must
    // therefore be changed before the event is raised.
    data->currentStrength = 15;
    hub().OnStrengthUpgradeEvent.Raise();
    EXPECT_EQ(hub().currentStrength, 15);
    EXPECT_EQ(strengthSeen, 15);

    hub().OnGetNormalEvent.Raise();
    EXPECT_FALSE(hub().isBig);
    hub().OnGetBigEvent.Raise();
    EXPECT_TRUE(hub().isBig);
    EXPECT_TRUE(bigSeen);
    // Growing big changes only the flag and leaves the strength as it was.
    EXPECT_EQ(hub().currentStrength, 15);
    hub().OnGetNormalEvent.Raise();
    EXPECT_FALSE(hub().isBig);

    // A reset drops the working value 80 and returns to the 15 held in the game data.
    hub().currentStrength = 80;
    game::LevelManager::OnResetEvent.Raise();
    EXPECT_EQ(hub().collectedCoin, 0);
    EXPECT_EQ(hub().currentStrength, 15);
}

TEST_F(GameFlowManagerTest, HasEnoughStrenghtComparesAsFloats) {
    Start();
    // Equality is enough. Cutting the requirement to an int would turn 12.001 into 12 and wrongly
    // let it pass.
    hub().currentStrength = 12;
    EXPECT_TRUE(hub().HasEnoughStrenght(12));
    EXPECT_TRUE(hub().HasEnoughStrenght(11.5f));
    EXPECT_FALSE(hub().HasEnoughStrenght(12.001f));
}

TEST_F(GameFlowManagerTest, GameOverSlowsTimeAfterARealDelayUntilAReset) {
    Start();
    auto& manager = *game::GameManager::instance;
    hub().OnGameOverEvent.Raise();
    EXPECT_TRUE(manager.isGameOver);
    const double raisedAt = world->time.realtimeSinceStartup();
    // Measured in real time, because game time slows down during this very test.
    auto realSince = [&] { return world->time.realtimeSinceStartup() - raisedAt; };

    // The scale must stay at exactly 1 for the first 0.7 s. The tolerance keeps rounding from
    // letting the loop check one frame too many.
    while (realSince() < 0.7 - 1e-9) {
        EXPECT_EQ(world->time.timeScale(), 1.0f) << realSince();
        world->Frame();
    }
    // 1.5 s is half of the three-second slow-down, by which time out-quad has covered 1 - 0.5 *
    // 0.5 = 0.75 of the way from 1 to 0.1.
    while (realSince() < 0.7 + 1.5)
        world->Frame();
    // Out-quad halfway: 1 - 0.9 * 0.75.
    EXPECT_NEAR(world->time.timeScale(), 0.325f, 0.03f);
    // The physics step shrinks with the scale, from 0.02 to 0.1 * 0.02 = 0.002, so the number of
    // steps per real second stays the same.
    EXPECT_NEAR(world->time.fixedDeltaTime(), world->time.timeScale() * 0.02f, 1e-6f);
    while (realSince() < 0.7 + 3 + 0.05)
        world->Frame();
    EXPECT_FLOAT_EQ(world->time.timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(world->time.fixedDeltaTime(), 0.002f);
    // The slow-down has to last until a reset and must not run out by itself.
    world->RunRealSeconds(2);
    EXPECT_FLOAT_EQ(world->time.timeScale(), 0.1f);

    // A retry resets the flag at once, before the level has reloaded.
    levels().RestartLevel();
    EXPECT_FALSE(manager.isGameOver);
    EXPECT_TRUE(manager.timeEffectsManager->enabled());
}

TEST_F(GameFlowManagerTest, TheTimeEffectsManagerIsOffFromGameCompleteToTheNextReset) {
    Start();
    auto& effects = *game::GameManager::instance->timeEffectsManager;
    // Completion disables the component without destroying it, so the same reference can be read
    // again after the reset enables it.
    hub().OnGameCompleteEvent.Raise();
    EXPECT_FALSE(effects.enabled());
    game::LevelManager::OnResetEvent.Raise();
    EXPECT_TRUE(effects.enabled());
}

} // namespace
