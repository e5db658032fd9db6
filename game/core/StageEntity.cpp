#include "game/core/StageEntity.h"

#include "engine/core/World.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/ObstacleManager.h"
#include "game/enemies/PickupManager.h"
#include "game/input/PathManager.h"

namespace game {

void StageEntity::Init() {
    if (_pathManager) _pathManager->Init();
    if (_enemyManager) _enemyManager->Init();
    if (_obstacleManager) _obstacleManager->Init();
    if (_pickupManager) _pickupManager->Init();
}

void StageEntity::SetupIndex(int _index) {
    index = _index;
    if (_pathManager) _pathManager->ToggleFinshLine(false);
}

void StageEntity::Deactivate() {
    if (_pathManager) _pathManager->Deactivate();
    world().Destroy(gameObject(), 3);
}

} // namespace game
