#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/platform/TimeEffectsManager.h"
#include "game/core/GameData.h"
#include "game/core/GameInstances.h"
#include "game/core/LevelData.h"

namespace game {

/// The first component of the main scene to come alive: owns the game data, loads the saved progress
/// into it, fixes the frame rate and offers the accessors to the data, the current level and the coins.
class GameManager : public engine::Component {
public:
    /// The live manager.
    static inline GameInstance<GameManager> instance;
    /// Frames a second the game paces itself to.
    static constexpr int TargetFrameRate = 60;

    /// The game data asset, a service of the manager's world (which outlives the manager).
    game::GameData* GameData = nullptr;
    /// True from the game-over event until the next level reset; contacts are ignored meanwhile.
    bool isGameOver = false;
    /// Enabled from each level reset until the level is complete.
    engine::Handle<engine::TimeEffectsManager> timeEffectsManager;

    /// The live game data. The manager must exist.
    static game::GameData& GetGameData();
    /// A copy of the level at the current level index.
    static LevelData GetCurrentLevelData();
    static LevelData GetLevelData(int index);
    static int GetCoin();
    /// Adds coins and saves.
    static void AddCoin(int addAmount);
    /// Takes coins (the balance stays within 0..99999) and saves.
    static void ReduceCoin(int reduceAmount);

    void Awake() override;
    void Start() override;

private:
    engine::Connections _gameEvents;
    void OnReset();
    void OnGameComplete();
};

} // namespace game
