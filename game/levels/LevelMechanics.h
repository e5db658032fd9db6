#pragma once

#include <string>
#include <vector>

namespace game {

struct LevelFile;

/// The mechanics a level asks a player to handle, in the order a difficulty curve introduces them.
struct LevelMechanics {
    static constexpr const char* UnitPickup = "unit pickup";
    static constexpr const char* StrengthPickup = "strength pickup";
    static constexpr const char* Obstacle = "obstacle";
    static constexpr const char* MovingLine = "moving line";
    static constexpr const char* BigPickup = "big pickup";
    static constexpr const char* MovingObstacle = "moving obstacle";
    static constexpr const char* MovingPickup = "moving pickup";
    static constexpr const char* MarchingLine = "marching line";
    static constexpr const char* HookedPath = "hooked path";
    static constexpr const char* LongLine = "long line";
    static constexpr const char* BigOnlyStage = "big-only stage";
    static constexpr const char* All[] = {UnitPickup, StrengthPickup, Obstacle,     MovingLine,
                                          BigPickup,  MovingObstacle, MovingPickup, MarchingLine,
                                          HookedPath, LongLine,       BigOnlyStage};

    /// Enemies from which a line counts as long.
    static constexpr int LongLineEnemies = 10;

    /// The mechanics of `level` played at `crowdStrength`, in the order of All. `hooked`: the way through
    /// draws a hooked path. A big-only stage is one whose every enemy outlasts the crowd however it has
    /// grown by then (every strength and unit pickup of the level so far taken), with a big pickup to
    /// break through.
    static std::vector<std::string> Of(const LevelFile& level, int crowdStrength, bool hooked);
};

} // namespace game
