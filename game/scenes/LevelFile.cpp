#include "game/scenes/LevelFile.h"

#include "game/core/JsonReader.h"

namespace game {

namespace {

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

EnemyLineSettings ReadEnemyLine(const JsonReader& line) {
    EnemyLineSettings settings;
    settings.position = line.Vector3("position");
    settings.spawnOffset = line.Float("spawnOffset");
    settings.maxCheckDist = line.Int("maxCheckDist", 3);
    if (line.Has("strengths")) {
        settings.strengths = line.Ints("strengths");
        if (line.Has("count") && line.Int("count") != static_cast<int>(settings.strengths.size()))
            line.Fail("count", "must equal the number of 'strengths'");
    } else {
        const int count = line.Int("count", 1, 100);
        settings.strengths.assign(static_cast<std::size_t>(count), line.Int("strength", 0, 100000));
    }
    if (settings.strengths.empty()) line.Fail("strengths", "must list at least one enemy");
    for (int strength : settings.strengths)
        if (strength < 0) line.Fail("strengths", "must not hold negative strengths");
    settings.mover = ReadMover(line);
    return settings;
}

PickupSettings ReadPickup(const JsonReader& pickup) {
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
    settings.position = pickup.Vector3("position");
    settings.mover = ReadMover(pickup);
    return settings;
}

} // namespace

LevelFile LevelFile::Load(const std::filesystem::path& file) {
    const JsonReader level = JsonReader::Open(file);
    LevelFile result;
    const auto stages = level.Objects("stages");
    if (stages.empty()) level.Fail("stages", "must list at least one stage");
    for (const JsonReader& stage : stages) {
        StageSettings settings;
        settings.position = stage.Vector3("position", engine::Vector3(0));
        settings.path = ReadPath(stage.Object("path"));
        for (const JsonReader& line : stage.Objects("enemyLines", false))
            settings.enemyLines.push_back(ReadEnemyLine(line));
        for (const JsonReader& obstacle : stage.Objects("obstacles", false)) {
            ObstacleSettings placed;
            placed.position = obstacle.Vector3("position");
            placed.size = obstacle.Vector3("size", engine::Vector3(1));
            placed.mover = ReadMover(obstacle);
            settings.obstacles.push_back(placed);
        }
        for (const JsonReader& pickup : stage.Objects("pickups", false))
            settings.pickups.push_back(ReadPickup(pickup));
        result.stages.push_back(std::move(settings));
    }
    return result;
}

} // namespace game
