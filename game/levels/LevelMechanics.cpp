/*
 * Derives a level's mechanics from its settings by walking the stages in order and adding up the
 * strength and units their pickups give. The totals carry over from stage to stage, since whether
 * a stage counts as big-only depends on all that could be taken up to it.
 */
#include "game/levels/LevelMechanics.h"

#include "game/scenes/LevelFile.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace game {

std::vector<std::string> LevelMechanics::Of(const LevelFile& level, int crowdStrength, bool hooked) {
    std::set<std::string> found;
    if (hooked) found.insert(HookedPath);
    // Both totals are 64 bits wide so that their product below is not limited to the range of an
    // int.
    int64_t strength = crowdStrength;
    int64_t units = 1;
    for (const StageSettings& stage : level.stages) {
        bool big = false;
        for (const PickupSettings& pickup : stage.pickups) {
            if (pickup.mover && pickup.mover->shouldMove) found.insert(MovingPickup);
            switch (pickup.kind->gives) {
            case PickupKind::Gives::Units:
                found.insert(UnitPickup);
                units += pickup.add;
                break;
            case PickupKind::Gives::Strength:
                found.insert(StrengthPickup);
                strength += pickup.add;
                break;
            case PickupKind::Gives::BigMode:
                found.insert(BigPickup);
                big = true;
                break;
            }
        }
        // A weaker unit still wears its enemy down by its own strength, so a crowd outlasts an enemy up
        // to its units times their strength.
        int weakest = INT32_MAX;
        for (const EnemyLineSettings& line : stage.enemyLines) {
            if (static_cast<int>(line.strengths.size()) >= LongLineEnemies) found.insert(LongLine);
            if (line.mover && line.mover->shouldMove)
                found.insert(line.mover->shouldMarchForward ? MarchingLine : MovingLine);
            for (int enemy : line.strengths)
                weakest = std::min(weakest, enemy);
        }
        // With a strength of 5 and pickups of 3 strength and 2 units, the crowd reaches 8 * 3 =
        // 24: a weakest enemy of 25 counts, one of 24 does not. Without the check for lines, a
        // stage with no enemies would pass on the starting value of `weakest`.
        if (big && !stage.enemyLines.empty() && weakest > strength * units) found.insert(BigOnlyStage);
        for (const ObstacleSettings& obstacle : stage.obstacles) {
            found.insert(Obstacle);
            if (obstacle.mover && obstacle.mover->shouldMove) found.insert(MovingObstacle);
        }
    }
    // The set sorts by text, so walking All brings back the order of introduction.
    std::vector<std::string> ordered;
    for (const char* mechanic : All)
        if (found.count(mechanic)) ordered.emplace_back(mechanic);
    return ordered;
}

} // namespace game
