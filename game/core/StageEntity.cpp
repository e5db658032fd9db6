/*
 * Passes a stage's start, its indexing and its end on to its parts through the StagePart
 * interface, and skips a part whose reference is unset or whose object has gone.
 */
#include "game/core/StageEntity.h"

#include "engine/core/World.h"

namespace game {

void StageEntity::Init() {
    for (StagePart* part : {_pathManager.stagePart(), _enemyManager.stagePart(), _obstacleManager.stagePart(),
                            _pickupManager.stagePart()})
        if (part) part->Init();
}

void StageEntity::SetupIndex(int _index) {
    index = _index;
    if (StagePart* path = _pathManager.stagePart()) path->OnStageIndexed();
}

void StageEntity::Deactivate() {
    if (StagePart* path = _pathManager.stagePart()) path->Deactivate();
    world().Destroy(gameObject(), 3);
}

} // namespace game
