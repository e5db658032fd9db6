#pragma once

#include "engine/core/Component.h"
#include "game/core/StagePart.h"

namespace game {

class EnemyManager;
class ObstacleManager;
class PathManager;
class PickupManager;

/// One stage of a level: one path to draw, one run, its enemy lines, obstacles and pickups.
class StageEntity : public engine::Component {
public:
    /// Position in the level's stage list, set when the level starts.
    int index = 0;
    StagePartRef<PathManager> _pathManager;
    StagePartRef<EnemyManager> _enemyManager;
    StagePartRef<ObstacleManager> _obstacleManager;
    StagePartRef<PickupManager> _pickupManager;

    /// Makes this the active stage: its path, then its enemy lines, obstacles and pickups start.
    void Init();
    /// Stores the index and hides the finish line.
    void SetupIndex(int _index);
    /// Stops the path listening and destroys the stage 3 s (game time) later.
    void Deactivate();
};

} // namespace game
