#include "game/scenes/LevelFile.h"

#include "game/core/JsonReader.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr int MaxEnemiesInLine = 100;
constexpr int MaxEnemyStrength = 100000;

/// A position inside a stage, checked to stay finite once the stage's offset is added.
engine::Vector3 ReadPosition(const JsonReader& owner, const engine::Vector3& stage) {
    const engine::Vector3 position = owner.Vector3("position");
    const engine::Vector3 world = stage + position;
    if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z))
        owner.Fail("position", "lies too far away once the stage's position is added");
    return position;
}

std::optional<MoverSettings> ReadMover(const JsonReader& owner) {
    if (!owner.Has("mover")) return std::nullopt;
    const JsonReader mover = owner.Object("mover");
    MoverSettings settings;
    settings.shouldMove = mover.Bool("shouldMove", true);
    settings.shouldMarchForward = mover.Bool("shouldMarchForward", false);
    settings.moveDist = mover.Float("moveDist", 0);
    settings.moveDuration = mover.Float("moveDuration");
    settings.movePause = mover.Float("movePause", 0);
    if (settings.moveDuration <= 0) mover.Fail("moveDuration", "must be greater than 0");
    if (settings.movePause < 0) mover.Fail("movePause", "must not be negative");
    return settings;
}

PathSettings ReadPath(const JsonReader& path) {
    PathSettings settings;
    settings.resolution = path.Int("resolution", 1, 1000);
    settings.midSpeed = path.Float("midSpeed");
    settings.midRangeX = path.Float("midRangeX");
    settings.midDistance = path.Float("midDistance");
    settings.endSpeed = path.Float("endSpeed");
    settings.endRangeX = path.Float("endRangeX");
    settings.endDistance = path.Float("endDistance");
    if (settings.endDistance <= 0) path.Fail("endDistance", "must be greater than 0");
    return settings;
}

EnemyLineSettings ReadEnemyLine(const JsonReader& line, const engine::Vector3& stage) {
    EnemyLineSettings settings;
    settings.position = ReadPosition(line, stage);
    settings.spawnOffset = line.Float("spawnOffset");
    settings.maxCheckDist =
        line.Has("maxCheckDist") ? line.Int("maxCheckDist", 0, std::numeric_limits<int>::max()) : 3;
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
    // The last enemy of the line stands count - 1 offsets to the side.
    const float last = stage.x + settings.position.x +
                       static_cast<float>(settings.strengths.size() - 1) * settings.spawnOffset;
    if (!std::isfinite(last)) line.Fail("spawnOffset", "puts the line's last enemy too far away");
    settings.mover = ReadMover(line);
    return settings;
}

PickupSettings ReadPickup(const JsonReader& pickup, const engine::Vector3& stage) {
    PickupSettings settings;
    const std::string kind = pickup.String("type");
    if (kind == "Player")
        settings.kind = PickupKind::Player;
    else if (kind == "Strength")
        settings.kind = PickupKind::Strength;
    else if (kind == "BigChungus")
        settings.kind = PickupKind::BigChungus;
    else
        pickup.Fail("type", "must be \"Player\", \"Strength\" or \"BigChungus\", not \"" + kind + "\"");
    settings.add = settings.kind == PickupKind::BigChungus ? pickup.Int("add", 0) : pickup.Int("add");
    if (settings.add < 0) pickup.Fail("add", "must not be negative");
    settings.position = ReadPosition(pickup, stage);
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
    const auto stages = level.Objects("stages");
    if (stages.empty()) level.Fail("stages", "must list at least one stage");
    for (const JsonReader& stage : stages) {
        StageSettings settings;
        settings.position = stage.Vector3("position", engine::Vector3(0));
        settings.path = ReadPath(stage.Object("path"));
        for (const JsonReader& line : stage.Objects("enemyLines", false))
            settings.enemyLines.push_back(ReadEnemyLine(line, settings.position));
        for (const JsonReader& obstacle : stage.Objects("obstacles", false)) {
            ObstacleSettings placed;
            placed.position = ReadPosition(obstacle, settings.position);
            placed.size = obstacle.Vector3("size", engine::Vector3(1));
            if (!(placed.size.x > 0 && placed.size.y > 0 && placed.size.z > 0))
                obstacle.Fail("size", "must be positive in x, y and z");
            placed.mover = ReadMover(obstacle);
            settings.obstacles.push_back(placed);
        }
        for (const JsonReader& pickup : stage.Objects("pickups", false))
            settings.pickups.push_back(ReadPickup(pickup, settings.position));
        result.stages.push_back(std::move(settings));
    }
    return result;
}

} // namespace game
