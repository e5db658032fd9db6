/*
 * Turns the checked settings of a level into a tree of objects in a scene, and sums up such a tree
 * in one line of text. BuildLevelScene walks the stages in file order and gives each a path and
 * three groups, for enemy lines, obstacles and pickups, each group with its manager. Items of all
 * three groups share one shape from MoverObject: an outer object that stands at the item's
 * position and may carry a mover, a holder under it, and the content under the holder.
 * DescribeLevel works from the finished objects and their tags, not from the settings.
 */
#include "game/scenes/LevelScene.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/art/BadgeArt.h"
#include "game/art/EffectArt.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/crowd/PathManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MovementSystem.h"
#include "game/enemies/ObstacleManager.h"
#include "game/enemies/PickupEntity.h"
#include "game/enemies/PickupManager.h"
#include "game/enemies/RagdollSpawner.h"
#include "game/scenes/ChildObject.h"
#include "game/scenes/EnemyTemplate.h"
#include "game/scenes/LevelFile.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

// Used for x and z alike, so the ground reaches 1000 units each way from the level's origin.
constexpr float GroundWidth = 2000;
constexpr float GroundDepth = 1;
/// Models of the pickups, by kind.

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
    // The distances are along the path's own z. After the half turn, a midDistance of 30 puts this
    // point 30 units toward -z from the stage.
    path.midPoint = &Child(object, "MidPoint", {0, 0, settings.midDistance});
    path.endPoint = &Child(object, "EndPoint", {0, 0, settings.endDistance});
    // Hangs from the stage and not from the path object, so it does not inherit the half turn.
    path._finishLine = &Child(stage, "FinishLine");
    return path;
}

/// The mover object of a stage item and its holder: the item goes under the holder, so the mover is on the
/// item's grandparent, as units expect when they touch it.
GameObject& MoverObject(GameObject& parent, std::string name, const Vector3& position,
                        const std::optional<MoverSettings>& settings) {
    GameObject& object = Child(parent, std::move(name), position);
    // Must stay the first child, because HolderOf finds it by index 0. It is made even without
    // mover settings, so still and moving items have the same depth.
    GameObject& holder = Child(object, "Holder");
    if (settings) {
        MovementSystem& mover = object.AddComponent<MovementSystem>();
        mover.shouldMove = settings->shouldMove;
        mover.shouldMarchForward = settings->shouldMarchForward;
        mover.moveDist = settings->moveDist;
        mover.moveDuration = settings->moveDuration;
        mover.movePause = settings->movePause;
        mover._holder = &holder;
    }
    return object;
}

// Takes only an object made by MoverObject; a child placed before the holder would be returned in
// its stead.
GameObject& HolderOf(GameObject& moverObject) {
    return moverObject.GetChild(0);
}

// Sets up the spawner completely, links it with the mover in both directions, and only then
// spawns. The template is shared by the lines of every stage.
void BuildEnemyLine(GameObject& enemies, int index, const EnemyLineSettings& settings,
                    const std::shared_ptr<const engine::Prefab>& enemyTemplate) {
    GameObject& line =
        MoverObject(enemies, "EnemyLine " + std::to_string(index), settings.position, settings.mover);
    RagdollSpawner& spawner = line.AddComponent<RagdollSpawner>();
    spawner.holder = &HolderOf(line);
    // Derived from the list so the two cannot disagree: strengths of 5, 5 and 8 make a count of 3.
    spawner.count = static_cast<int>(settings.strengths.size());
    spawner.strengths = settings.strengths;
    spawner.spawnOffset = settings.spawnOffset;
    spawner.maxCheckDist = settings.maxCheckDist;
    spawner._pureRagdollTemplate = enemyTemplate;
    // Null when the line has no mover settings; the spawner then gets no movement system and the
    // line stands still.
    if (MovementSystem* mover = line.GetComponent<MovementSystem>()) {
        mover->isEnemey = true;
        mover->_spawner = &spawner;
        mover->OnMoveStart.Add(&spawner, &RagdollSpawner::OnMoveStart);
        mover->OnMoveForward.Add(&spawner, &RagdollSpawner::OnMoveForward);
        spawner.movementSystem = mover;
    }
    // Comes last, so the holder, strengths, template and mover are in place when the enemies are
    // made.
    spawner.SpawnEnemies();
}

void BuildObstacle(GameObject& obstacles, int index, const ObstacleSettings& settings) {
    GameObject& object =
        MoverObject(obstacles, "Obstacle " + std::to_string(index), settings.position, settings.mover);
    GameObject& item = Child(HolderOf(object), "Item");
    item.tag = "Obstacle";
    // The scale sits on the item, below the holder, so it changes neither the obstacle's position
    // nor the distance its mover covers.
    item.transform().SetLocalScale(settings.size);
    item.AddComponent<engine::BoxCollider>().SetCenter({0, 0.5f, 0});
    item.AddComponent<engine::MeshRenderer>().mesh = "Obstacle";
}

// The tag, the trigger and the pickup's data all sit on the item, two levels below the object that
// carries the mover.
void BuildPickup(GameObject& pickups, int index, const PickupSettings& settings) {
    GameObject& object =
        MoverObject(pickups, "Pickup " + std::to_string(index), settings.position, settings.mover);
    GameObject& item = Child(HolderOf(object), "Item");
    item.tag = "Pickup";
    PickupEntity& pickup = item.AddComponent<PickupEntity>();
    pickup.m_PickupType = settings.kind;
    pickup.add = settings.add;
    engine::BoxCollider& trigger = item.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetCenter({0, 0.5f, 0});
    pickup._collider = &trigger;
    GameObject& model = Child(item, "Model");
    // The kind is dereferenced here, so it must not be null; PickupSettings starts it at the first
    // row of the table.
    model.AddComponent<engine::MeshRenderer>().mesh = std::string(settings.kind->model);
    // This holder is the model alone, unlike the mover's holder above the item. The label and the
    // burst are its siblings, so hiding or moving the model leaves them as they are.
    pickup._holder = &model;
    pickup._text = &Child(item, "Label", {0, 1.5f, 0}).AddComponent<engine::TextMesh>();
    pickup._pickupParticle = &Child(item, "Burst", {0, 0.5f, 0}).AddComponent<engine::ParticleSystem>();
    DressEffect(*pickup._pickupParticle, EffectLook::Sparkle);
    DressLabel(*pickup._text);
}

// Counts the root itself and everything below it, depth first. An untagged stage with two tagged
// obstacles gives 0 + 1 + 1 = 2.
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
    // Thrown enemies come to rest on it.
    GameObject& ground = Child(root, "Ground", {0, -GroundDepth / 2, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({GroundWidth, GroundDepth, GroundWidth});
    // Made once per level and shared by pointer, so more lines or stages do not add templates.
    const std::shared_ptr<const engine::Prefab> enemyTemplate = MakeEnemyTemplate();
    for (std::size_t s = 0; s < level.stages.size(); ++s) {
        const StageSettings& settings = level.stages[s];
        GameObject& object = Child(root, "Stage " + std::to_string(s), settings.position);
        StageEntity& stage = object.AddComponent<StageEntity>();
        stage._pathManager = &BuildPath(object, settings.path);

        GameObject& enemies = Child(object, "Enemies");
        stage._enemyManager = &enemies.AddComponent<EnemyManager>();
        for (std::size_t i = 0; i < settings.enemyLines.size(); ++i)
            BuildEnemyLine(enemies, static_cast<int>(i), settings.enemyLines[i], enemyTemplate);

        GameObject& obstacles = Child(object, "Obstacles");
        stage._obstacleManager = &obstacles.AddComponent<ObstacleManager>();
        for (std::size_t i = 0; i < settings.obstacles.size(); ++i)
            BuildObstacle(obstacles, static_cast<int>(i), settings.obstacles[i]);

        GameObject& pickups = Child(object, "Pickups");
        stage._pickupManager = &pickups.AddComponent<PickupManager>();
        for (std::size_t i = 0; i < settings.pickups.size(); ++i)
            BuildPickup(pickups, static_cast<int>(i), settings.pickups[i]);

        // Appended in file order, so the index in this list matches the number in the stage
        // object's name.
        entity.stages.emplace_back(&stage);
    }
}

// Counts what the tree holds at the time of the call, so objects added or removed since the build
// change the result. A single stage might read "1 stage; stage 0: 3 enemies, 2 obstacles, 0
// pickups" after the level's name.
std::string DescribeLevel(const LevelEntity& level) {
    std::string text = "level '" + level.gameObject().scene().name() +
                       "': " + std::to_string(level.stages.size()) +
                       (level.stages.size() == 1 ? " stage" : " stages");
    for (std::size_t s = 0; s < level.stages.size(); ++s) {
        const StageEntity* stage = level.stages[s].Get();
        // An empty reference gets no entry, yet it still counts in the total above, and later
        // stages keep their own numbers.
        if (!stage) continue;
        const GameObject& object = stage->gameObject();
        text += "; stage " + std::to_string(s) + ": " + std::to_string(CountTagged(object, "Enemy")) +
                " enemies, " + std::to_string(CountTagged(object, "Obstacle")) + " obstacles, " +
                std::to_string(CountTagged(object, "Pickup")) + " pickups";
    }
    return text;
}

} // namespace game
