#include "game/core/GameInstances.h"

#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CommonStuffs.h"
#include "game/core/DelayAction.h"
#include "game/core/GameManager.h"
#include "game/core/Utility.h"
#include "game/core/VibrationManager.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIMainMenu.h"
#include "tests/game/GameFixture.h"

namespace {

class GameInstancesTest : public gametest::GameFixture {};

/// How many instance values the current registry holds, after checking that each belongs to `world`.
int CountInstancesOf(const engine::World& world) {
    int count = 0;
    game::GameInstances& registry = game::GameInstances::Current();
#define BENDRUN_CHECK_INSTANCE(Class, name, Type)                                                            \
    if (const auto* value = registry.Class##_##name.Get()) {                                                 \
        EXPECT_EQ(&value->world(), &world) << #Class "::" #name " belongs to another world";                 \
        ++count;                                                                                             \
    }
    BENDRUN_GAME_INSTANCES(BENDRUN_CHECK_INSTANCE)
#undef BENDRUN_CHECK_INSTANCE
    return count;
}

// A scratch world plays the same content while the game's world is paused between its frames; each sees
// its own instance values and static events, before, during and after the other's frames, and the scratch
// world ends without touching the game's.
TEST_F(GameInstancesTest, AScratchWorldPlaysBesideTheGameAndNeitherSeesTheOthersInstances) {
    Start();
    game::GameFlowManager* gameHub = game::GameFlowManager::instance.Get();
    const int gameInstances = CountInstancesOf(*world);
    EXPECT_EQ(gameInstances, 15) << "every instance of the list is set in a running game";
    int gameResets = 0;
    int scratchResets = 0;
    listening += game::LevelManager::OnResetEvent.Add(&gameResets, [&] { ++gameResets; });
    const std::size_t gameResetSubscribers = game::LevelManager::OnResetEvent.subscriberCount();

    auto scratch = std::make_unique<engine::World>();
    engine::Connection scratchListening;
    {
        const game::GameInstances::Scope scope(*scratch);
        EXPECT_EQ(CountInstancesOf(*scratch), 0) << "a new world starts from none";
        game::GameConfig config;
        config.dataRoot = root / "data";
        config.saveDirectory = root / "scratch-save";
        std::string error;
        ASSERT_TRUE(game::SetUpGame(*scratch, config, error)) << error;
        scratch->scenes().LoadSceneNow(game::MainSceneName);
        scratch->Frames(2);
        EXPECT_EQ(CountInstancesOf(*scratch), gameInstances);
        EXPECT_NE(game::GameFlowManager::instance.Get(), gameHub);
        scratchListening = game::LevelManager::OnResetEvent.Add(&scratchResets, [&] { ++scratchResets; });
        game::LevelManager::OnResetEvent.Raise();
        scratch->Frames(30);
    }
    EXPECT_EQ(scratchResets, 1);
    EXPECT_EQ(gameResets, 0) << "the scratch world's event reached the game";

    // The game plays on while the scratch world is paused, and raises its own event.
    EXPECT_EQ(CountInstancesOf(*world), gameInstances);
    EXPECT_EQ(game::GameFlowManager::instance.Get(), gameHub);
    EXPECT_EQ(game::LevelManager::OnResetEvent.subscriberCount(), gameResetSubscribers);
    world->Frames(30);
    game::LevelManager::OnResetEvent.Raise();
    EXPECT_EQ(gameResets, 1);
    EXPECT_EQ(scratchResets, 1) << "the game's event reached the scratch world";
    {
        const game::GameInstances::Scope scope(*scratch);
        EXPECT_EQ(CountInstancesOf(*scratch), gameInstances);
        scratch->Frames(30);
        // The scratch world ends in play: what its objects undo on the way out stays in it.
        scratch.reset();
    }
    EXPECT_EQ(CountInstancesOf(*world), gameInstances);
    EXPECT_EQ(game::GameFlowManager::instance.Get(), gameHub);
    EXPECT_EQ(game::LevelManager::OnResetEvent.subscriberCount(), gameResetSubscribers);
    EXPECT_FALSE(scratchListening.connected()) << "the scratch world's events went with it";
    world->Frames(30);
}

// Every value of the list is emptied when its world ends, the delayed actions' service included.
TEST_F(GameInstancesTest, AnEndedWorldLeavesNoInstanceBehind) {
    Start();
    game::GameInstances& registry = game::GameInstances::Of(*world);
    world->OnEndEvent.Raise();
    EXPECT_EQ(CountInstancesOf(*world), 0);
    EXPECT_FALSE(registry.DelayAction_Instance);
    EXPECT_FALSE(game::GameData::OnPreBuildEvent.hasSubscribers());
}

} // namespace
