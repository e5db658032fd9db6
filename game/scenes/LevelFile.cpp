#include "game/scenes/LevelFile.h"

#include "game/core/JsonReader.h"

namespace game {

namespace {

// The ranges of a level's fields: wide for any level an author makes, and narrow enough that no value can
// stall a frame or grow without bound (docs/levels.md lists them).
constexpr std::size_t MaxStages = 20;
constexpr std::size_t MaxEnemyLinesInStage = 10;
constexpr std::size_t MaxObstaclesInStage = 20;
constexpr std::size_t MaxPickupsInStage = 20;
constexpr int MaxEnemiesInLine = 100;
/// Every enemy is a ragdoll of its own, built at the level's load.
constexpr std::size_t MaxEnemiesInLevel = 400;
constexpr int MaxEnemyStrength = 100000;
/// Distance of a stage from the level's origin, per axis.
constexpr float StageReach = 10000;
/// Distance of anything in a stage from the stage, per axis.
constexpr float StageExtent = 1000;
constexpr float MaxPathSpeed = 1000;
constexpr float MaxPathRangeX = 100;
constexpr float MaxPathDistance = 1000;
constexpr float MinSpawnOffset = 0.1f;
constexpr float MaxSpawnOffset = 20;
constexpr float MaxMoveDist = 100;
/// A leg of a mover, in seconds, or its march, in units per second: never so short that a frame holds
/// more than a few.
constexpr float MinMoveDuration = 0.05f;
constexpr float MaxMoveDuration = 1000;
constexpr float MaxMovePause = 60;
constexpr float MinObstacleSize = 0.01f;
constexpr float MaxObstacleSize = 100;
constexpr int MaxPickupAdd = 100;

std::optional<MoverSettings> ReadMover(const JsonReader& owner) {
    if (!owner.Has("mover")) return std::nullopt;
    const JsonReader mover = owner.Object("mover");
    MoverSettings settings;
    settings.shouldMove = mover.Bool("shouldMove", true);
    settings.shouldMarchForward = mover.Bool("shouldMarchForward", false);
    settings.moveDist = mover.Float("moveDist", -MaxMoveDist, MaxMoveDist, 0);
    settings.moveDuration = mover.Float("moveDuration", MinMoveDuration, MaxMoveDuration);
    settings.movePause = mover.Float("movePause", 0, MaxMovePause, 0);
    return settings;
}

PathSettings ReadPath(const JsonReader& path) {
    PathSettings settings;
    settings.resolution = path.Int("resolution", 1, 1000);
    settings.midSpeed = path.Float("midSpeed", 0, MaxPathSpeed);
    settings.midRangeX = path.Float("midRangeX", 0, MaxPathRangeX);
    settings.midDistance = path.Float("midDistance", 0, MaxPathDistance);
    settings.endSpeed = path.Float("endSpeed", 0, MaxPathSpeed);
    settings.endRangeX = path.Float("endRangeX", 0, MaxPathRangeX);
    settings.endDistance = path.Float("endDistance", 0.1f, MaxPathDistance);
    return settings;
}

EnemyLineSettings ReadEnemyLine(const JsonReader& line) {
    EnemyLineSettings settings;
    settings.position = line.Vector3Within("position", StageExtent);
    settings.spawnOffset = line.Float("spawnOffset", MinSpawnOffset, MaxSpawnOffset);
    settings.maxCheckDist = line.Has("maxCheckDist") ? line.Int("maxCheckDist", 0, MaxEnemiesInLine) : 3;
    if (line.Has("strengths")) {
        settings.strengths = line.Ints("strengths");
        const int count = static_cast<int>(settings.strengths.size());
        if (count < 1 || count > MaxEnemiesInLine)
            line.Fail("strengths", "must list between 1 and " + std::to_string(MaxEnemiesInLine) +
                                       " enemies, not " + std::to_string(count));
        if (line.Has("count") && line.Int("count") != count)
            line.Fail("count", "must equal the number of 'strengths'");
        for (std::size_t i = 0; i < settings.strengths.size(); ++i)
            if (settings.strengths[i] < 0 || settings.strengths[i] > MaxEnemyStrength)
                line.Fail("strengths[" + std::to_string(i) + "]",
                          "must lie between 0 and " + std::to_string(MaxEnemyStrength) + ", not " +
                              std::to_string(settings.strengths[i]));
    } else {
        const int count = line.Int("count", 1, MaxEnemiesInLine);
        settings.strengths.assign(static_cast<std::size_t>(count), line.Int("strength", 0, MaxEnemyStrength));
    }
    settings.mover = ReadMover(line);
    return settings;
}

PickupSettings ReadPickup(const JsonReader& pickup) {
    PickupSettings settings;
    const std::string kind = pickup.String("type");
    settings.kind = FindPickupKind(kind);
    if (!settings.kind) pickup.Fail("type", "must be " + PickupKindNames() + ", not \"" + kind + "\"");
    // Each unit a pickup adds is a delayed action of its own.
    settings.add = !settings.kind->needsAmount && !pickup.Has("add") ? 0 : pickup.Int("add", 0, MaxPickupAdd);
    settings.position = pickup.Vector3Within("position", StageExtent);
    settings.mover = ReadMover(pickup);
    return settings;
}

} // namespace

LevelFile LevelFile::Load(const std::filesystem::path& file) {
    return Read(JsonReader::Open(file));
}

LevelFile LevelFile::Parse(const std::string& text, const std::string& file) {
    return Read(JsonReader::Parse(text, file));
}

LevelFile LevelFile::Read(const JsonReader& level) {
    LevelFile result;
    // Every stage is built at the level's load: their number is what its memory grows with.
    const auto stages = level.Objects("stages", MaxStages, true);
    if (stages.empty()) level.Fail("stages", "must list at least one stage");
    std::size_t enemies = 0;
    for (const JsonReader& stage : stages) {
        StageSettings settings;
        settings.position =
            stage.Has("position") ? stage.Vector3Within("position", StageReach) : engine::Vector3(0);
        settings.path = ReadPath(stage.Object("path"));
        for (const JsonReader& line : stage.Objects("enemyLines", MaxEnemyLinesInStage, false)) {
            settings.enemyLines.push_back(ReadEnemyLine(line));
            enemies += settings.enemyLines.back().strengths.size();
            if (enemies > MaxEnemiesInLevel)
                line.Fail("", "brings the level's enemies to " + std::to_string(enemies) +
                                  "; a level holds at most " + std::to_string(MaxEnemiesInLevel));
        }
        for (const JsonReader& obstacle : stage.Objects("obstacles", MaxObstaclesInStage, false)) {
            ObstacleSettings placed;
            placed.position = obstacle.Vector3Within("position", StageExtent);
            placed.size = obstacle.Has("size")
                              ? obstacle.Vector3Within("size", MinObstacleSize, MaxObstacleSize)
                              : engine::Vector3(1);
            placed.mover = ReadMover(obstacle);
            settings.obstacles.push_back(placed);
        }
        for (const JsonReader& pickup : stage.Objects("pickups", MaxPickupsInStage, false))
            settings.pickups.push_back(ReadPickup(pickup));
        result.stages.push_back(std::move(settings));
    }
    return result;
}

} // namespace game
