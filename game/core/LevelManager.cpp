/*
 * Takes a level from loading through its stages to the reload. Start connects the handlers and
 * loads a level unless one is already open; from then on events drive the work. The start of play
 * opens the current stage, and each finished move closes it and either opens the next or announces
 * the level complete. That announcement comes back to OnGameComplete, which advances and saves the
 * level index. Leaving a level raises the reset, fades, unloads the scene and loads whichever
 * level the index then names.
 */
#include "game/core/LevelManager.h"

#include "engine/core/World.h"
#include "game/core/CommonStuffs.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/core/Utility.h"

#include <algorithm>

namespace game {

int LevelManager::GetStageCount() {
    if (!instance || !instance->LevelEntity) return 0;
    return static_cast<int>(instance->LevelEntity->stages.size());
}

void LevelManager::Awake() {
    if (!instance) instance = this;
}

void LevelManager::Start() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        _gameEvents += hub->OnGameStartEvent.Add(this, &LevelManager::OnGameStart);
        _gameEvents += hub->OnGameCompleteEvent.Add(this, &LevelManager::OnGameComplete);
        _gameEvents += hub->OnMoveCompleteEvent.Add(this, &LevelManager::OnMoveComplete);
    }
    _gameEvents += OnResetEvent.Add(this, &LevelManager::OnReset);
    // The qualifier is needed because the member LevelEntity hides the class of the same name.
    if (!game::LevelEntity::instance) {
        LoadLevel(GameManager::GetCurrentLevelData().name);
    } else {
        if (CommonStuffs::instance) CommonStuffs::instance->FadeOut(0.6f, nullptr);
        OnLevelLoadCompleteEvent.Raise();
    }
    if (Utility::instance) Utility::instance->ResetTimeScale();
}

void LevelManager::LoadLevel(const std::string& sceneName) {
    world().scenes().LoadSceneAdditive(sceneName);
    loadedLevelName = sceneName;
    OnLevelLoadCompleteEvent.Raise();
    if (CommonStuffs::instance) CommonStuffs::instance->FadeOut(0.6f, nullptr);
}

// Runs the same steps as LoadNextLevel. It brings back the same level only because the index does
// not move until OnGameComplete.
void LevelManager::RestartLevel() {
    LeaveLevel();
}

void LevelManager::LoadNextLevel() {
    LeaveLevel();
}

void LevelManager::LeaveLevel() {
    // Raised before the fade, while the old level is still loaded. OnReset sets the stage index
    // back to 0, so the level loaded next begins at its first stage.
    OnResetEvent.Raise();
    // The fade may outlive this manager; its callback checks first.
    std::function<void()> unloadWhenWhite = [self = engine::Handle<LevelManager>(this)] {
        if (LevelManager* manager = self.Get()) manager->StartRoutine(manager->UnloadAndLoad());
    };
    if (CommonStuffs::instance)
        CommonStuffs::instance->FadeIn(0.2f, std::move(unloadWhenWhite));
    else
        unloadWhenWhite();
}

// Waits frame by frame until the old scene is gone before loading. A new level root that woke
// beside the old one would log an error and not become the instance.
engine::Routine LevelManager::UnloadAndLoad() {
    // A level that failed to load has no scene to unload; the load goes ahead all the same.
    if (auto unload = world().scenes().UnloadSceneAsync(loadedLevelName))
        while (!unload->isDone)
            co_await engine::NextFrame();
    LoadLevel(GameManager::GetCurrentLevelData().name);
}

void LevelManager::OnGameStart() {
    if (!LevelEntity || LevelEntity->stages.empty()) {
        world().log.Warning("Play started without a level: '" + loadedLevelName + "' has no stages");
        return;
    }
    LevelEntity->InitStage(currentStageIndex);
    totalStageCount = static_cast<int>(LevelEntity->stages.size());
}

void LevelManager::OnMoveComplete() {
    // After the last stage the index equals the stage count, so a further finished move stops here
    // instead of reading past the list.
    if (!LevelEntity || currentStageIndex >= static_cast<int>(LevelEntity->stages.size())) {
        world().log.Warning("A run ended without an active stage");
        return;
    }
    const int stageCount = static_cast<int>(LevelEntity->stages.size());
    if (StageEntity* stage = LevelEntity->stages[static_cast<std::size_t>(currentStageIndex)].Get())
        stage->Deactivate();
    // Raised before the index moves on, so listeners that read currentStageIndex still see the
    // stage just closed.
    OnStageCompleteEvent.Raise(currentStageIndex);
    // The upper bound is the count itself, not the last index. With three stages the index runs 0,
    // 1, 2, 3, and 3 means complete.
    currentStageIndex = std::clamp(currentStageIndex + 1, 0, stageCount);
    GameFlowManager* hub = GameFlowManager::instance.Get();
    if (currentStageIndex < stageCount) {
        // The stage is opened before the event, so listeners find it active.
        LevelEntity->InitStage(currentStageIndex);
        if (hub) hub->OnReadyForNextMoveEvent.Raise();
    } else {
        world().log.Info("Level Complete");
        if (hub) hub->OnGameCompleteEvent.Raise();
    }
}

void LevelManager::OnGameComplete() {
    game::GameData& data = GameManager::GetGameData();
    data.currentLevelIndex += 1;
    // After the last level play returns to the first: with five levels, index 4 becomes 5 and then
    // 0.
    if (data.currentLevelIndex >= static_cast<int>(data.Levels.size())) data.currentLevelIndex = 0;
    // Saved at once, so quitting before the claim does not replay a finished level.
    data.Save();
}

void LevelManager::OnReset() {
    currentStageIndex = 0;
    if (_lineRenderer) _lineRenderer->SetEnabled(false);
}

void LevelManager::FixedUpdate() {
    offset.x -= world().time.deltaTime() * pathPanSpeed;
    // The offset falls from 1 towards 0 and jumps back by about one texture width, which does not
    // show on a repeating texture.
    if (offset.x <= 0) offset.x = 1;
    if (pathMaterial) pathMaterial->SetTextureOffset(engine::Material::MainTexture, offset);
}

} // namespace game
