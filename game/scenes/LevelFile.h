#pragma once

#include "engine/core/Math.h"
#include "game/enemies/PickupKind.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

class JsonReader;

/// Settings of a stage mover: back and forth along world x between its start and start + moveDist with a
/// pause at each end, or a march forward.
struct MoverSettings {
    bool shouldMove = false;
    bool shouldMarchForward = false;
    float moveDist = 0;
    /// One sideways leg in seconds; when marching, the speed in units per second.
    float moveDuration = 0;
    float movePause = 0;
};

/// Settings of a stage's path; the middle and end points lie at their distances in front of the stage.
struct PathSettings {
    int resolution = 20;
    float midSpeed = 0;
    float midRangeX = 0;
    float midDistance = 0;
    float endSpeed = 0;
    float endRangeX = 0;
    float endDistance = 0;
};

/// One line of enemies holding hands, `spawnOffset` apart along x from `position`.
struct EnemyLineSettings {
    engine::Vector3 position{0};
    float spawnOffset = 1;
    /// One strength per enemy, left to right; the line has as many enemies.
    std::vector<int> strengths;
    int maxCheckDist = 3;
    std::optional<MoverSettings> mover;
};

struct ObstacleSettings {
    engine::Vector3 position{0};
    engine::Vector3 size{1};
    std::optional<MoverSettings> mover;
};

struct PickupSettings {
    /// What it gives (a row of the pickup table).
    const PickupKind* kind = &PickupKinds().front();
    /// Units or strength added (not used by big mode).
    int add = 0;
    engine::Vector3 position{0};
    std::optional<MoverSettings> mover;
};

struct StageSettings {
    /// Where the stage stands; the path starts here and runs toward -z.
    engine::Vector3 position{0};
    PathSettings path;
    std::vector<EnemyLineSettings> enemyLines;
    std::vector<ObstacleSettings> obstacles;
    std::vector<PickupSettings> pickups;
};

/// A level as read from data/levels/<name>.json. Positions inside a stage are relative to the stage.
struct LevelFile {
    std::vector<StageSettings> stages;

    /// Reads and checks a level file; throws a DataError naming the file and the field.
    static LevelFile Load(const std::filesystem::path& file);
    /// Reads and checks the text of a level file named `file`, as Load does.
    static LevelFile Parse(const std::string& text, const std::string& file);

private:
    static LevelFile Read(const JsonReader& level);
};

} // namespace game
