/*
 * Gives static access to the game data through the live manager, and keeps the game-over flag and
 * the time effects in step with the level. Awake publishes the handle and then initialises the
 * data; Start subscribes to the reset and completion events. The accessors go through GetGameData,
 * which throws when the manager holds no data.
 */
#include "game/core/GameManager.h"

#include "engine/core/World.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelManager.h"

#include <stdexcept>

namespace game {

game::GameData& GameManager::GetGameData() {
    game::GameData* data = instance->GameData;
    if (!data) throw std::logic_error("the game manager has no game data");
    return *data;
}

LevelData GameManager::GetCurrentLevelData() {
    return GetLevelData(GetGameData().currentLevelIndex);
}

LevelData GameManager::GetLevelData(int index) {
    // A bad index throws std::out_of_range; a negative one is refused too, since the cast turns it
    // into a huge position.
    return GetGameData().Levels.at(static_cast<std::size_t>(index));
}

int GameManager::GetCoin() {
    return GetGameData().coinAmount;
}

void GameManager::AddCoin(int addAmount) {
    GetGameData().AddCoin(addAmount);
}

void GameManager::ReduceCoin(int reduceAmount) {
    GetGameData().ReduceCoin(reduceAmount);
}

void GameManager::Awake() {
    if (!instance) instance = this;
    if (GameData) GameData->Init();
}

void GameManager::Start() {
    world().time.targetFrameRate = TargetFrameRate;
    _gameEvents += LevelManager::OnResetEvent.Add(this, &GameManager::OnReset);
    // Attached only if the flow manager exists by now; one created later would not be connected.
    if (GameFlowManager::instance)
        _gameEvents += GameFlowManager::instance->OnGameCompleteEvent.Add(this, &GameManager::OnGameComplete);
}

void GameManager::OnReset() {
    if (timeEffectsManager) timeEffectsManager->SetEnabled(true);
    isGameOver = false;
}

void GameManager::OnGameComplete() {
    if (timeEffectsManager) timeEffectsManager->SetEnabled(false);
}

} // namespace game
