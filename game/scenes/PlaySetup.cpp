#include "game/scenes/PlaySetup.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/FeedbackSet.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSurface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/art/Palette.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraDepth.h"
#include "game/crowd/PlayerFeedback.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"
#include "game/input/MouseCursor.h"
#include "game/scenes/ChildObject.h"
#include "game/scenes/PlayerTemplate.h"

namespace game {

namespace {

using engine::GameObject;

InputManager& BuildInput(engine::Scene& scene) {
    GameObject& object = scene.CreateGameObject("InputManager");
    InputManager& input = object.AddComponent<InputManager>();
    // The detector covers the whole screen.
    GameObject& detector = Child(object, "InputDetector");
    engine::RectTransform& rect = detector.AddComponent<engine::RectTransform>();
    rect.anchorMin = engine::Vector2(0);
    rect.anchorMax = engine::Vector2(1);
    rect.sizeDelta = engine::Vector2(0);
    detector.AddComponent<engine::Image>().color = palette::Transparent;
    detector.AddComponent<engine::PointerSurface>();
    input._inputDetector = &detector;

    GameObject& cursorObject = scene.CreateGameObject("MouseCursor");
    MouseCursor& cursor = cursorObject.AddComponent<MouseCursor>();
    GameObject& holder = Child(cursorObject, "Cursor");
    engine::RectTransform& holderRect = holder.AddComponent<engine::RectTransform>();
    holderRect.sizeDelta = engine::Vector2(64);
    cursor._holderRect = &holderRect;
    GameObject& down = Child(holder, "Down");
    down.AddComponent<engine::Image>().sprite = "CursorDown";
    cursor._downGO = &down;
    GameObject& up = Child(holder, "Up");
    up.AddComponent<engine::Image>().sprite = "CursorUp";
    cursor._upGO = &up;
    return input;
}

void BuildCamera(engine::Scene& scene) {
    GameObject& rigObject = scene.CreateGameObject("CameraRig");
    CameraController& rig = rigObject.AddComponent<CameraController>();
    // Framed so that, at 9:16 and taller, the crowd stands near the bottom, the enemy lines and their
    // badges sit mid-screen under the top row and the path's end stays in view however far it bends.
    // While the crowd runs the rig sinks to 4 above it, low enough that looking at the front unit keeps
    // the lines ahead under the top row, high enough to pass over them.
    rig.offset = {0, 16, 12};
    rig.xRot = 34;
    rig.onMoveYDiff = 12;
    GameObject& pivot = Child(rigObject, "Pivot");
    rig.pivot = &pivot;
    GameObject& cameraObject = Child(pivot, "Main Camera");
    cameraObject.tag = engine::Camera::MainCameraTag;
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 46;
    camera.fitAspect = 9.0f / 16;
    cameraObject.AddComponent<CameraDepth>();
    // The menu pose: in front of the crowd, turned back to face it.
    GameObject& start = scene.CreateGameObject("CameraStartPosition");
    start.transform().SetPosition({0, 4, -7});
    start.transform().SetRotation(engine::math::Euler({20, 0, 0}));
    rig._startPosition = &start;
}

void BuildPlayerFeedback(engine::Scene& scene, const std::shared_ptr<engine::Material>& unitMaterial) {
    GameObject& object = scene.CreateGameObject("PlayerFeedback");
    PlayerFeedback& feedback = object.AddComponent<PlayerFeedback>();
    feedback._playerMaterial = unitMaterial;
    // The big-mode bar across the top of the screen.
    GameObject& canvas = Child(object, "BigModeCanvas");
    engine::RectTransform& area = canvas.AddComponent<engine::RectTransform>();
    area.anchorMin = {0.15f, 0.9f};
    area.anchorMax = {0.85f, 0.93f};
    area.sizeDelta = engine::Vector2(0);
    GameObject& bar = Child(canvas, "BigModeBar");
    engine::RectTransform& barRect = bar.AddComponent<engine::RectTransform>();
    barRect.anchorMin = engine::Vector2(0);
    barRect.anchorMax = engine::Vector2(1);
    barRect.sizeDelta = engine::Vector2(0);
    bar.AddComponent<engine::Image>().sprite = "BigModeBar";
    feedback._bigModeSlider = &bar.AddComponent<engine::Slider>();
    feedback._bigModeCanvas = &canvas;
}

PlayerManager& BuildCrowd(engine::Scene& scene, const GameData& data) {
    GameObject& object = scene.CreateGameObject("PlayerManager");
    PlayerManager& crowd = object.AddComponent<PlayerManager>();
    // One material for every unit, so the rim light glows on all of them at once.
    auto unitMaterial = std::make_shared<engine::Material>("Player");
    unitMaterial->SetFloat("_RimStrength", 0);
    crowd.playerTemplate = MakePlayerTemplate(data, unitMaterial);
    crowd._moveCurve = std::make_shared<const engine::EaseCurve>(engine::EaseCurve{{0, 0}, {1, 1}});
    crowd.enemyDeathFeedback = &Child(object, "EnemyDeathFeedback").AddComponent<engine::FeedbackSet>();
    crowd.bounceBackFeedback = &Child(object, "BounceBackFeedback").AddComponent<engine::FeedbackSet>();
    crowd.playerPickupFeedback = &Child(object, "PlayerPickupFeedback").AddComponent<engine::FeedbackSet>();
    BuildPlayerFeedback(scene, unitMaterial);
    return crowd;
}

} // namespace

PlayObjects BuildPlayObjects(engine::Scene& scene, const GameData& data) {
    PlayObjects made;
    made.input = &BuildInput(scene);
    BuildCamera(scene);
    made.crowd = &BuildCrowd(scene, data);
    return made;
}

} // namespace game
