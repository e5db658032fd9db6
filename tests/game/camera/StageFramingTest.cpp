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
#include "game/autoplay/ButtonTap.h"
#include "game/autoplay/LevelPlay.h"
#include "game/camera/CameraController.h"
#include "game/core/GameData.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/crowd/EntityStrength.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MovementSystem.h"
#include "game/enemies/ObstacleManager.h"
#include "game/enemies/PureRagdoll.h"
#include "game/enemies/RagdollSpawner.h"
#include "game/input/PathManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/ButtonNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

class StageFraming : public testing::Test {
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

    std::unique_ptr<engine::World> world;
    fs::path save;
};

/// Where a point falls short of the rules, said in words; empty when it keeps them.
std::string Misplaced(const ScreenRect& rect, const Vector2& screen, const std::vector<ScreenRect>& hud) {
    if (rect.min.x < 0 || rect.max.x > screen.x || rect.min.y < 0) return "off the screen";
    if (rect.max.y > screen.y * 0.9f) return "within 10% of the top edge";
    for (const ScreenRect& element : hud)
        if (rect.Overlaps(element)) return "under the HUD";
    return {};
}

TEST_F(StageFraming, EveryStageShowsItsFightAndTheCameraKeepsClearOfIt) {
    std::string error;
    const auto data = game::GameData::LoadAsset(fs::path(BENDRUN_DATA_DIR) / "game_data.json", error);
    ASSERT_TRUE(data) << error;
    for (int level = 0; level < static_cast<int>(data->Levels.size()); ++level) {
        Open(level);
        ASSERT_TRUE(game::LevelEntity::instance);
        // The start move: from the menu pose to the aiming pose without a roll.
        for (int frame = 0; frame < 120 && !game::LevelPlay::InputShown(); ++frame) {
            world->Frame();
            EXPECT_LT(std::abs(Camera().transform().right().y), 0.02f)
                << "level " << level + 1 << " frame " << frame;
        }
        ASSERT_TRUE(game::LevelPlay::InputShown());
        game::CameraController& rig = Rig();
        const auto& stages = game::LevelEntity::instance->stages;
        for (std::size_t s = 0; s < stages.size(); ++s) {
            game::StageEntity& stage = *stages[s];
            game::PathManager& path = *stage._pathManager;
            const Vector3 start = path.startPoint->transform().position();
            // Enemy points, each with the sideways travel of its line's mover.
            std::vector<Vector3> badges, bodies;
            for (const auto* spawner :
                 stage.gameObject().GetComponentsInChildren<game::RagdollSpawner>(true)) {
                const game::MovementSystem* mover = spawner->movementSystem.Get();
                const bool sideways = mover && mover->shouldMove && !mover->shouldMarchForward;
                for (const float shift : {0.0f, sideways ? mover->moveDist : 0.0f})
                    for (const auto& enemy : spawner->_pureRagdollList) {
                        const auto* strength =
                            enemy->gameObject().GetComponentInChildren<game::EntityStrength>();
                        badges.push_back(strength->_strenghtHolder->transform().position() +
                                         Vector3(shift, 0, 0));
                        bodies.push_back(enemy->_hipRigidbody->transform().position() + Vector3(shift, 0, 0));
                    }
            }
            std::vector<Vector3> pathEnds;
            for (const float x : {-path._endRangeX, 0.0f, path._endRangeX})
                pathEnds.push_back(path.transform().TransformPoint({x, 0, path._endDistance}));

            for (const Vector2& screen : Screens) {
                UseScreen(screen);
                Aim(start);
                const std::vector<ScreenRect> hud = {ElementRect("LevelProgress"),
                                                     ElementRect("StrengthMeter")};
                const std::string where = "level " + std::to_string(level + 1) + " stage " +
                                          std::to_string(s) + " at " + std::to_string(int(screen.x)) + "x" +
                                          std::to_string(int(screen.y));
                for (const Vector3& badge : badges)
                    EXPECT_EQ(Misplaced(BadgeRect(badge), screen, hud), "")
                        << where << ": badge at " << badge.x << ", " << badge.z;
                for (const Vector3& body : bodies) {
                    ScreenRect rect;
                    rect.Add(OnScreen(body));
                    EXPECT_EQ(Misplaced(rect, screen, hud), "")
                        << where << ": enemy at " << body.x << ", " << body.z;
                }
                for (const Vector3& end : pathEnds) {
                    ScreenRect rect;
                    rect.Add(OnScreen(end));
                    EXPECT_EQ(Misplaced(rect, screen, hud), "")
                        << where << ": path end at " << end.x << ", " << end.z;
                }
            }

            // The run: the rig sinks by its run offsets and follows the front unit, which goes as far as the
            // path's end; the camera stays clear of every enemy and obstacle it passes.
            const Vector3 runOffset = rig.offset - Vector3(0, rig.onMoveYDiff, 0);
            for (float ahead = 0; ahead <= path._endDistance; ahead += 0.5f) {
                const Vector3 unit = path.transform().TransformPoint({0, 0, ahead});
                const Vector3 eye(runOffset.x, unit.y + runOffset.y, unit.z + runOffset.z);
                const float reach = Camera().nearClipPlane + Clearance;
                for (const Vector3& body : bodies) {
                    const Vector3 feet(body.x, start.y, body.z);
                    const float below = glm::clamp(eye.y - feet.y, 0.0f, EnemyHeight);
                    EXPECT_GT(glm::length(eye - (feet + Vector3(0, below, 0))), reach)
                        << "level " << level + 1 << " stage " << s << ": camera in an enemy at " << body.x
                        << ", " << body.z;
                }
                for (const auto* box :
                     stage.gameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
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
                            << "level " << level + 1 << " stage " << s << ": camera in an obstacle";
                    }
                }
            }
        }
    }
}

} // namespace
