#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/core/GameInstances.h"

#include <memory>
#include <string>

namespace game {

class LevelEntity;

/// Loads the current level's scene next to the main scene, opens and closes its stages, reports the level
/// complete, advances the level index, and reloads the level behind a screen fade for a retry or for the
/// next level. Owns the one path line and scrolls its texture.
class LevelManager : public engine::Component {
public:
    /// The live manager.
    static inline GameInstance<LevelManager> instance;
    /// The current level is being left for a reload; everyone returns to the state before a level
    /// (raised by RestartLevel and LoadNextLevel). Outlives scenes.
    static inline GameEvent<&GameInstances::LevelManager_OnResetEvent> OnResetEvent;
    /// A level scene has been requested, or was already open at start-up (raised by the level manager).
    /// Outlives scenes.
    static inline GameEvent<&GameInstances::LevelManager_OnLevelLoadCompleteEvent> OnLevelLoadCompleteEvent;
    /// A stage has been closed, with its index (raised by the level manager).
    engine::Event<int> OnStageCompleteEvent;

    /// Index of the active stage; after the last stage it equals the number of stages.
    int currentStageIndex = 0;
    /// Number of stages of the level, taken when play starts.
    int totalStageCount = 0;
    /// Root of the loaded level; set by the level itself when its scene comes alive.
    engine::Handle<game::LevelEntity> LevelEntity;
    /// The one path line every stage draws into.
    engine::Handle<engine::LineRenderer> _lineRenderer;
    /// The path line's material, whose main texture scrolls.
    std::shared_ptr<engine::Material> pathMaterial;
    /// Texture widths per second of game time.
    float pathPanSpeed = 2;
    engine::Vector2 offset{0, 0};
    /// Name of the level scene loaded last.
    std::string loadedLevelName;

    /// Leaves the level and loads the same level again (the retry).
    void RestartLevel();
    /// Leaves the level and loads the level at the current index (the claim after a completion).
    void LoadNextLevel();
    /// Number of stages of the loaded level (0 when none is loaded).
    static int GetStageCount();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Connections _gameEvents;
    void LoadLevel(const std::string& sceneName);
    void LeaveLevel();
    engine::Routine UnloadAndLoad();
    void OnGameStart();
    void OnMoveComplete();
    void OnGameComplete();
    void OnReset();
};

} // namespace game
