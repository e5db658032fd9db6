#include "game/scenes/LevelScene.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/ObstacleManager.h"
#include "game/enemies/PickupManager.h"
#include "game/input/PathManager.h"
#include "game/scenes/ChildObject.h"
#include "game/scenes/LevelFile.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

PathManager& BuildPath(GameObject& stage, const PathSettings& settings) {
    // The path's local +z is its forward; it is turned to run toward -z, where the crowd runs.
    GameObject& object = Child(stage, "Path");
    object.transform().SetLocalRotation(engine::math::Euler({0, 180, 0}));
    PathManager& path = object.AddComponent<PathManager>();
    path.resolution = settings.resolution;
    path._midSpeed = settings.midSpeed;
    path._midRangeX = settings.midRangeX;
    path._midDistance = settings.midDistance;
    path._endSpeed = settings.endSpeed;
    path._endRangeX = settings.endRangeX;
    path._endDistance = settings.endDistance;
    path.startPoint = &Child(object, "StartPoint");
    path.midPoint = &Child(object, "MidPoint", {0, 0, settings.midDistance});
    path.endPoint = &Child(object, "EndPoint", {0, 0, settings.endDistance});
    path._finishLine = &Child(stage, "FinishLine");
    return path;
}

void BuildEnemyLine(GameObject& enemies, int index, const EnemyLineSettings& settings) {
    GameObject& line = Child(enemies, "EnemyLine " + std::to_string(index), settings.position);
    GameObject& holder = Child(line, "Holder");
    for (std::size_t i = 0; i < settings.strengths.size(); ++i) {
        GameObject& enemy =
            Child(holder, "Enemy " + std::to_string(i), {static_cast<float>(i) * settings.spawnOffset, 0, 0});
        enemy.tag = "Enemy";
    }
}

std::size_t CountTagged(const GameObject& root, const std::string& tag) {
    std::size_t count = root.CompareTag(tag) ? 1 : 0;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        count += CountTagged(root.GetChild(i), tag);
    return count;
}

} // namespace

void BuildLevelScene(engine::Scene& scene, const LevelFile& level) {
    GameObject& root = scene.CreateGameObject("Level");
    LevelEntity& entity = root.AddComponent<LevelEntity>();
    for (std::size_t s = 0; s < level.stages.size(); ++s) {
        const StageSettings& settings = level.stages[s];
        GameObject& object = Child(root, "Stage " + std::to_string(s), settings.position);
        StageEntity& stage = object.AddComponent<StageEntity>();
        stage._pathManager = &BuildPath(object, settings.path);

        GameObject& enemies = Child(object, "Enemies");
        stage._enemyManager = &enemies.AddComponent<EnemyManager>();
        for (std::size_t i = 0; i < settings.enemyLines.size(); ++i)
            BuildEnemyLine(enemies, static_cast<int>(i), settings.enemyLines[i]);

        GameObject& obstacles = Child(object, "Obstacles");
        stage._obstacleManager = &obstacles.AddComponent<ObstacleManager>();
        for (std::size_t i = 0; i < settings.obstacles.size(); ++i) {
            GameObject& obstacle =
                Child(obstacles, "Obstacle " + std::to_string(i), settings.obstacles[i].position);
            obstacle.transform().SetLocalScale(settings.obstacles[i].size);
            obstacle.tag = "Obstacle";
        }

        GameObject& pickups = Child(object, "Pickups");
        stage._pickupManager = &pickups.AddComponent<PickupManager>();
        for (std::size_t i = 0; i < settings.pickups.size(); ++i)
            Child(pickups, "Pickup " + std::to_string(i), settings.pickups[i].position).tag = "Pickup";

        entity.stages.emplace_back(&stage);
    }
}

std::string DescribeLevel(const LevelEntity& level) {
    std::string text = "level '" + level.gameObject().scene().name() +
                       "': " + std::to_string(level.stages.size()) +
                       (level.stages.size() == 1 ? " stage" : " stages");
    for (std::size_t s = 0; s < level.stages.size(); ++s) {
        const StageEntity* stage = level.stages[s].Get();
        if (!stage) continue;
        const GameObject& object = stage->gameObject();
        text += "; stage " + std::to_string(s) + ": " + std::to_string(CountTagged(object, "Enemy")) +
                " enemies, " + std::to_string(CountTagged(object, "Obstacle")) + " obstacles, " +
                std::to_string(CountTagged(object, "Pickup")) + " pickups";
    }
    return text;
}

} // namespace game
