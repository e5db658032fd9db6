#include "game/scenes/GameScenes.h"
#include "game/core/CommonStuffs.h"
#include "game/core/GameManager.h"
#include "game/core/Utility.h"
#include "tests/game/GameFixture.h"

namespace {

using gametest::GameFixture;

/// Subscribes a callable owned by a plain field to a static event and lets its connection go.
struct Forgetful : engine::Component {
    int resets = 0;
    void Start() override {
        game::LevelManager::OnResetEvent.Add(&resets, [this] { ++resets; }).Release();
    }
};

class GameScenesTest : public GameFixture {};

TEST_F(GameScenesTest, TheNextWorldSeesNoneOfTheStaticsOfTheLastOne) {
    Start();
    world->CreateGameObject("forgetful").AddComponent<Forgetful>();
    world->Frame();
    Start(); // a second world: the first ends on the way
    EXPECT_EQ(&game::GameManager::instance->world(), world.get());
    EXPECT_EQ(&game::LevelManager::instance->world(), world.get());
    const int coins = game::GameManager::GetCoin();
    levels().RestartLevel(); // raises the reset event, which the first world's subscriber no longer hears
    world->Frames(60);
    EXPECT_TRUE(game::LevelEntity::instance);
    EXPECT_EQ(game::GameManager::GetCoin(), coins);

    world.reset();
    EXPECT_FALSE(game::GameManager::instance);
    EXPECT_FALSE(game::GameFlowManager::instance);
    EXPECT_FALSE(game::LevelManager::instance);
    EXPECT_FALSE(game::LevelEntity::instance);
    EXPECT_FALSE(game::CommonStuffs::instance);
    EXPECT_FALSE(game::Utility::instance);
    EXPECT_FALSE(game::LevelManager::OnResetEvent.hasSubscribers());
    EXPECT_THROW(game::GameManager::GetGameData(), std::logic_error);
}

} // namespace
