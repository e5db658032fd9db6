// Every stage of every level of the shipped data, seen through the camera as a player sees it: at the
// aiming pose the enemy lines and their badges sit in the middle of the screen, clear of the top edge and
// of the progress row and strength meter, and the path's end is on screen wherever the finger bends it;
// while the crowd runs, the camera comes near no enemy and no obstacle; the start move never rolls.

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/LevelPlay.h"
#include "game/camera/CameraController.h"
#include "game/core/ButtonNames.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/crowd/PathManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MovementSystem.h"
#include "game/enemies/ObstacleManager.h"
#include "game/enemies/PureRagdoll.h"
#include "game/enemies/RagdollSpawner.h"
#include "game/entity/EntityStrength.h"
#include "game/input/ButtonTap.h"
#include "game/scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;

/// A screen rectangle in pixels from the bottom-left corner.
struct ScreenRect {
    Vector2 min{1e9f};
    Vector2 max{-1e9f};
    void Add(const Vector2& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    bool Overlaps(const ScreenRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

/// The screens a player holds: 9:16 and 9:19.5, in the canvas's reference width.
const Vector2 Screens[] = {{720, 1280}, {720, 1560}};
/// Half the width and height of a badge in world units (its plate, as drawn).
constexpr float BadgeHalfWidth = 0.55f;
constexpr float BadgeHalfHeight = 0.4f;
/// Closest the camera may come to an enemy or an obstacle, beyond its near plane.
constexpr float Clearance = 0.6f;
/// Height of a standing enemy, badge included.
constexpr float EnemyHeight = 2.8f;

/// Where a point falls short of the rules, said in words; empty when it keeps them. `whole`: it must be on
/// the screen, not only clear of its top.
std::string Misplaced(const ScreenRect& rect, const Vector2& screen, const std::vector<ScreenRect>& hud,
                      bool whole = true) {
    if (whole && (rect.min.x < 0 || rect.max.x > screen.x || rect.min.y < 0)) return "off the screen";
    if (rect.max.y > screen.y * 0.9f) return "within 10% of the top edge";
    for (const ScreenRect& element : hud)
        if (rect.Overlaps(element)) return "under the HUD";
    return {};
}

class StageFraming : public testing::TestWithParam<int> {
protected:
    void TearDown() override {
        world.reset();
        fs::remove_all(save);
    }

    /// The real game on the shipped data at level `index`, past the start tap.
    void Open(int index) {
        world.reset();
        save = fs::temp_directory_path() / ("bendrun-framing-" + std::to_string(::getpid()));
        fs::create_directories(save);
        std::ofstream(save / "SaveData", std::ios::binary)
            << "{\"currentLevelIndex\":" << index << ",\"coinAmount\":0,\"currentStrengthLevel\":1}";
        world = std::make_unique<engine::World>(std::make_unique<engine::HeadlessClock>(), 1);
        game::GameConfig config;
        config.dataRoot = BENDRUN_DATA_DIR;
        config.saveDirectory = save;
        std::string error;
        ASSERT_TRUE(game::SetUpGame(*world, config, error)) << error;
        world->scenes().LoadSceneNow(game::MainSceneName);
        for (int i = 0; i < 10 && !game::LevelEntity::instance; ++i)
            world->Frame();
        for (int i = 0; i < 600 && !game::ButtonTap::Tap(*world, game::ButtonNames::StartButton); ++i)
            world->Frame();
    }

    engine::Camera& Camera() { return *engine::Camera::main(*world); }
    game::CameraController& Rig() { return *game::CameraController::instance; }

    void UseScreen(const Vector2& size) {
        engine::Screen::Of(*world).width = static_cast<int>(size.x);
        engine::Screen::Of(*world).height = static_cast<int>(size.y);
        for (engine::Canvas* canvas : world->FindObjectsOfType<engine::Canvas>()) {
            canvas->SetScreenSize(size);
            canvas->Layout();
        }
    }
    Vector2 OnScreen(const Vector3& point) {
        const Vector3 at = Camera().WorldToScreenPoint(point);
        return {at.x, at.y};
    }
    /// A badge's plate as it shows, facing the camera.
    ScreenRect BadgeRect(const Vector3& center) {
        const engine::Transform& eye = Camera().transform();
        ScreenRect rect;
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                rect.Add(
                    OnScreen(center + eye.right() * (x * BadgeHalfWidth) + eye.up() * (y * BadgeHalfHeight)));
        return rect;
    }
    ScreenRect ElementRect(const std::string& name) {
        engine::GameObject* object = world->Find(name);
        EXPECT_TRUE(object) << name;
        engine::RectTransform& rect = *object->GetComponent<engine::RectTransform>();
        const float scale = object->GetComponentInParent<engine::Canvas>()->scaleFactor();
        const Vector3 center = rect.WorldCenter();
        ScreenRect screen;
        screen.Add(Vector2(center) - rect.rect().size * scale / 2.0f);
        screen.Add(Vector2(center) + rect.rect().size * scale / 2.0f);
        return screen;
    }
    /// Places the rig where it settles for a crowd standing at `unit`, at the aiming pitch.
    void Aim(const Vector3& unit) {
        game::CameraController& rig = Rig();
        rig.transform().SetPosition(rig.FollowPosition(unit));
        rig.transform().SetRotation(engine::math::Euler({rig.xRot, 180, 0}));
    }

    /// The rules for stage `s` of the open level, which has just started (the rig at its aiming pose).
    void CheckStage(int level, std::size_t s, game::StageEntity& stage) {
        const std::string where = "level " + std::to_string(level + 1) + " stage " + std::to_string(s);
        game::CameraController& rig = Rig();
        game::PathManager& path = *stage._pathManager;
        const Vector3 start = path.startPoint->transform().position();
        // Enemy points, each also at the other end of its line's sideways travel.
        std::vector<Vector3> badges, bodies;
        for (const auto* spawner : stage.gameObject().GetComponentsInChildren<game::RagdollSpawner>(true)) {
            const game::MovementSystem* mover = spawner->movementSystem.Get();
            const bool sideways = mover && mover->shouldMove && !mover->shouldMarchForward;
            for (const float shift : {0.0f, sideways ? mover->moveDist : 0.0f})
                for (const auto& enemy : spawner->_pureRagdollList) {
                    const auto* strength =
                        enemy->gameObject().GetComponentInChildren<game::EntityStrength>(true);
                    badges.push_back(strength->_strenghtHolder->transform().position() +
                                     Vector3(shift, 0, 0));
                    bodies.push_back(enemy->_hipRigidbody->transform().position() + Vector3(shift, 0, 0));
                }
        }
        std::vector<Vector3> pathEnds;
        for (const float x : {-path._endRangeX, 0.0f, path._endRangeX})
            pathEnds.push_back(path.transform().TransformPoint({x, 0, path._endDistance}));
        const auto hudOn = [&](const Vector2& screen) {
            UseScreen(screen);
            return std::vector<ScreenRect>{ElementRect("LevelProgress"), ElementRect("StrengthMeter")};
        };
        const auto point = [&](const Vector3& at) {
            ScreenRect rect;
            rect.Add(OnScreen(at));
            return rect;
        };

        Aim(start);
        for (const Vector2& screen : Screens) {
            const std::vector<ScreenRect> hud = hudOn(screen);
            const std::string on =
                where + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            for (const Vector3& badge : badges)
                EXPECT_EQ(Misplaced(BadgeRect(badge), screen, hud), "")
                    << on << ": badge at " << badge.x << ", " << badge.z;
            for (const Vector3& body : bodies)
                EXPECT_EQ(Misplaced(point(body), screen, hud), "")
                    << on << ": enemy at " << body.x << ", " << body.z;
            for (const Vector3& end : pathEnds)
                EXPECT_EQ(Misplaced(point(end), screen, hud), "")
                    << on << ": path end at " << end.x << ", " << end.z;
        }

        // The run, as the rig follows it: a stand-in for the front unit runs the straight path at the
        // crowd's speed from the aiming pose, and the rig sinks and turns toward it with its own lag. The
        // camera stays clear of every enemy and obstacle it passes; once the rig has sunk to its run
        // height, the lines still ahead keep their badges clear of the top and of the HUD. (On its way
        // down it turns to the unit's feet first, which lifts the lines for the first second of a run.)
        engine::GameObject& runner =
            world->scenes().GetSceneByName(game::MainSceneName)->CreateGameObject("Runner");
        runner.transform().SetPosition(start);
        rig.target = &runner;
        rig.shouldFollow = true;
        hub().OnMoveStartEvent.Raise();
        const float speed = hub().moveSpeed;
        const Vector3 forward = path.transform().forward();
        for (float ahead = 0; ahead <= path._endDistance;) {
            world->Frame();
            ahead += speed * world->time.deltaTime();
            runner.transform().SetPosition(start + forward * ahead);
            const Vector3 unit = runner.transform().position();
            const bool sunk =
                Camera().transform().position().y < unit.y + rig.offset.y - rig.onMoveYDiff + 0.5f;
            for (const Vector2& screen : Screens) {
                if (!sunk) break;
                const std::vector<ScreenRect> hud = hudOn(screen);
                for (const Vector3& badge : badges) {
                    // Lines the crowd has reached are in the fight, below the HUD by then; near a line its
                    // ends leave the sides of the screen, as the crowd runs in.
                    if (glm::dot(badge - unit, forward) < 3) continue;
                    EXPECT_EQ(Misplaced(BadgeRect(badge), screen, hud, false), "")
                        << where << " running " << ahead << " at " << int(screen.y) << ": badge at "
                        << badge.x << ", " << badge.z;
                }
            }
            const Vector3 eye = Camera().transform().position();
            const float reach = Camera().nearClipPlane + Clearance;
            for (const Vector3& body : bodies) {
                const Vector3 feet(body.x, start.y, body.z);
                const float below = glm::clamp(eye.y - feet.y, 0.0f, EnemyHeight);
                EXPECT_GT(glm::length(eye - (feet + Vector3(0, below, 0))), reach)
                    << where << ": camera in an enemy at " << body.x << ", " << body.z;
            }
            for (const auto* box : stage.gameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
                if (box->gameObject().tag != "Obstacle") continue;
                const engine::Transform& item = box->transform();
                const auto* mover =
                    item.parent()->parent()->gameObject().GetComponent<game::MovementSystem>();
                const float travel =
                    mover && mover->shouldMove && !mover->shouldMarchForward ? mover->moveDist : 0;
                for (const float shift : {0.0f, travel}) {
                    const Vector3 local = item.InverseTransformPoint(eye - Vector3(shift, 0, 0));
                    const Vector3 nearest = item.TransformPoint(
                        glm::clamp(local, Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 1, 0.5f)));
                    EXPECT_GT(glm::length(eye - Vector3(shift, 0, 0) - nearest), reach)
                        << where << ": camera in an obstacle";
                }
            }
        }
    }
    game::GameFlowManager& hub() { return *game::GameFlowManager::instance; }

    std::unique_ptr<engine::World> world;
    fs::path save;
};

TEST_P(StageFraming, EveryStageShowsItsFightAndTheCameraKeepsClearOfIt) {
    const int level = GetParam();
    // Each stage is seen in a level of its own, just started: its run leaves the rig lowered.
    for (std::size_t s = 0;; ++s) {
        Open(level);
        ASSERT_TRUE(game::LevelEntity::instance);
        const auto& stages = game::LevelEntity::instance->stages;
        if (s >= stages.size()) break;
        // The start move: from the menu pose to the aiming pose without a roll.
        for (int frame = 0; frame < 120 && !game::LevelPlay::InputShown(); ++frame) {
            world->Frame();
            if (s == 0) {
                EXPECT_LT(std::abs(Camera().transform().right().y), 0.02f)
                    << "level " << level + 1 << " frame " << frame;
            }
        }
        ASSERT_TRUE(game::LevelPlay::InputShown());
        CheckStage(level, s, *stages[s]);
    }
}

/// The shipped level list's length, so each level is a test of its own and the levels check in parallel.
int ShippedLevels() {
    std::string error;
    const auto data = game::GameData::LoadAsset(fs::path(BENDRUN_DATA_DIR) / "game_data.json", error);
    if (!data) throw std::runtime_error(error);
    return static_cast<int>(data->Levels.size());
}

INSTANTIATE_TEST_SUITE_P(Shipped, StageFraming, testing::Range(0, ShippedLevels()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

} // namespace
