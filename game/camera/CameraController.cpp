/*
 * Steers the camera rig after a followed object, easing its position and rotation a little on each
 * fixed step. Game flow and level events don't move the rig in step with play directly; they
 * mostly change the working offset, pitch and speeds that FixedUpdate reads, while Init restores
 * those from the configured values. Scripted moves of the rig switch following off first, and the
 * start sequence switches it on again. Shake, look-at and zoom act on the local transforms of the
 * pivot and the main camera instead, and return them to zero afterwards.
 */
#include "game/camera/CameraController.h"

#include "engine/core/World.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelManager.h"
#include "game/input/InputManager.h"

#include <algorithm>

namespace game {

using engine::Vector3;

void CameraController::Awake() {
    instance = this;
    MainCamera = engine::Camera::main(world());
    _transform = &transform();
}

void CameraController::Start() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        hub->OnGameStartEvent.Add(this, &CameraController::OnGameStart);
        hub->OnGameOverEvent.Add(this, &CameraController::OnGameOver);
        hub->OnGameCompleteEvent.Add(this, &CameraController::OnGameComplete);
        hub->OnMoveStartEvent.Add(this, &CameraController::OnMoveStart);
        hub->OnMoveCompleteEvent.Add(this, &CameraController::OnMoveComplete);
    }
    // These events are static, so they are subscribed even when there is no hub, and they would
    // outlive this controller if OnDestroy did not remove them.
    LevelManager::OnLevelLoadCompleteEvent.Add(this, &CameraController::Init);
    LevelManager::OnResetEvent.Add(this, &CameraController::OnReset);
}

void CameraController::OnDestroy() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        hub->OnGameStartEvent.Remove(this, &CameraController::OnGameStart);
        hub->OnGameOverEvent.Remove(this, &CameraController::OnGameOver);
        hub->OnGameCompleteEvent.Remove(this, &CameraController::OnGameComplete);
        hub->OnMoveStartEvent.Remove(this, &CameraController::OnMoveStart);
        hub->OnMoveCompleteEvent.Remove(this, &CameraController::OnMoveComplete);
    }
    LevelManager::OnLevelLoadCompleteEvent.Remove(this, &CameraController::Init);
    LevelManager::OnResetEvent.Remove(this, &CameraController::OnReset);
    engine::TweenService& tweens = engine::Tweens(world());
    // The look-at and zoom callbacks hold a raw pointer to this transform.
    if (engine::Transform* camera = CameraTransform()) tweens.KillTarget(*camera);
    if (pivot) tweens.KillTarget(pivot->transform());
}

engine::Transform* CameraController::CameraTransform() const {
    return MainCamera ? &MainCamera->transform() : nullptr;
}

void CameraController::FixedUpdate() {
    const engine::GameObject* followed = target.Get();
    if (shouldFollow && followed) {
        const float dt = world().time.deltaTime();
        const Vector3 unit = followed->transform().position();
        const Vector3 desired = FollowPosition(unit);
        const Vector3 current = _transform->position();
        // Closes a fraction of the gap per step: at speed 5 and a step of 0.02 s that is 0.1, so a
        // gap of 10 shrinks to 9. The clamp keeps a large step from overshooting the target.
        _transform->SetPosition(current + (desired - current) * std::clamp(_posFollowSpeed * dt, 0.0f, 1.0f));
        // Uses the position just set, so the look direction fits where the rig now stands.
        // Otherwise the yaw stays at 180 and only the pitch varies.
        const engine::Quaternion rotation = shouldLookAt
                                                ? engine::math::LookRotation(unit - _transform->position())
                                                : engine::math::Euler({_xRot, 180, 0});
        _transform->SetRotation(engine::math::Slerp(_transform->rotation(), rotation, _rotFollowSpeed * dt));
    }
    // Recopies the configured values each step so that edits show at once; this also overrides the
    // shifts made by the event handlers.
    if (debug) {
        _offset = offset;
        _xRot = xRot;
    }
}

// Undoes whatever the last play did to the working values, including the speeds multiplied or
// tweened at its end.
void CameraController::Init() {
    _offset = offset;
    _xRot = xRot;
    _posFollowSpeed = positionFollowSpeed;
    _rotFollowSpeed = rotationFollowSpeed;
    if (_startPosition) MoveToPoint(*_startPosition, 0.1f);
}

void CameraController::MoveToPoint(engine::GameObject& _target, float duration) {
    // Following would write the same transform as the tweens. The destination is read once, so a
    // target that moves later is not tracked.
    shouldFollow = false;
    engine::TweenMove(*_transform, _target.transform().position(), duration);
    engine::TweenRotate(*_transform, _target.transform().eulerAngles(), duration);
}

void CameraController::OnReset() {
    _transform->SetPosition(Vector3(0));
    if (pivot) {
        pivot->transform().SetLocalPosition(Vector3(0));
        pivot->transform().SetLocalEulerAngles(Vector3(0));
    }
    // The working offset, pitch and speeds are left alone here; Init resets them.
    if (engine::Transform* camera = CameraTransform()) {
        camera->SetLocalPosition(Vector3(0));
        camera->SetLocalEulerAngles(Vector3(0));
    }
    shouldFollow = false;
    shouldLookAt = false;
}

// The move and the turn run together for 0.5 s, and only then do following and input begin. An
// offset of (0, 5, 4) gives a move to (0, 5.2, 3.8). The callback holds a handle because the
// controller may be gone by then.
void CameraController::OnGameStart() {
    const engine::Handle<CameraController> self(this);
    engine::Tweens(world())
        .CreateSequence()
        .Append(engine::TweenMove(*_transform, {_offset.x, _offset.y + 0.2f, _offset.z - 0.2f}, 0.5f))
        .Join(engine::TweenRotate(*_transform, {xRot, 180, 0}, 0.5f))
        .AppendCallback([self] {
            if (!self) return;
            self->shouldFollow = true;
            self->_posFollowSpeed = self->positionFollowSpeed;
            if (InputManager* input = InputManager::instance.Get()) input->ToggleInputDetector(true);
        });
}

void CameraController::OnMoveStart() {
    shouldLookAt = true;
    _posFollowSpeed = positionFollowSpeed * 0.5f;
    // A relative shift that OnMoveComplete adds back: with a difference of 1, a height of 6 drops
    // to 5 and returns to 6. The two events must therefore come in pairs.
    _offset.y -= onMoveYDiff;
    _xRot -= onMoveXRotDiff;
}

void CameraController::OnMoveComplete() {
    shouldLookAt = false;
    _posFollowSpeed = positionFollowSpeed;
    _offset.y += onMoveYDiff;
    _xRot += onMoveXRotDiff;
}

void CameraController::OnGameComplete() {
    shouldLookAt = true;
    _offset = Vector3(-6.3f, 3.5f, 2.5f);
    // Scales the current speeds, so 4 becomes 8 here and a rotation speed of 2 becomes 10 below,
    // until Init restores them.
    _posFollowSpeed *= 2;
    _rotFollowSpeed *= 5;
}

void CameraController::OnGameOver() {
    engine::TweenService& tweens = engine::Tweens(world());
    // The tweens change the working values over one second while FixedUpdate keeps following with
    // them. End values are fixed now: a height of 5 sinks to 1.5 and a depth of 4 shrinks to 3.2.
    tweens.To<float>([this] { return _offset.y; }, [this](float y) { _offset.y = y; }, _offset.y * 0.3f, 1)
        .SetTarget(*this);
    tweens.To<float>([this] { return _offset.z; }, [this](float z) { _offset.z = z; }, _offset.z * 0.8f, 1)
        .SetTarget(*this);
    tweens
        .To<float>([this] { return _rotFollowSpeed; }, [this](float speed) { _rotFollowSpeed = speed; },
                   _rotFollowSpeed * 4, 1)
        .SetTarget(*this);
    shouldLookAt = true;
}

void CameraController::Shake(float duration, float strength, int vibrato) {
    // A shake requested during another is dropped, not queued or restarted.
    if (shakeTween.isActive() || !pivot) return;
    engine::ShakeSettings settings;
    settings.strength = strength;
    settings.vibrato = vibrato;
    settings.randomness = 90;
    settings.fadeOut = true;
    engine::Transform& shaken = pivot->transform();
    shakeTween = engine::ShakePosition(shaken, duration, settings).SetUpdate(true);
    // Eases the pivot back to its rest position once the shaking ends.
    shakeTween.OnComplete([&shaken] { engine::TweenLocalMove(shaken, Vector3(0), 0.5f); });
}

void CameraController::LookAt(engine::GameObject& _target, float duration) {
    engine::Transform* camera = CameraTransform();
    if (lookAtTween.isActive() || !camera) return;
    const engine::Handle<CameraController> self(this);
    lookAtTween = engine::TweenLookAt(*camera, _target.transform().position(), 0.6f).SetUpdate(true);
    lookAtTween.OnComplete([self, camera, duration] {
        if (!self) return;
        // The return turn reuses the same handle, so new requests are refused until it ends. With
        // a duration of 1 the whole look takes 0.6 + 1 + 0.7 = 2.3 s.
        self->lookAtTween =
            engine::TweenLocalRotate(*camera, Vector3(0), 0.7f).SetDelay(duration).SetUpdate(true);
    });
}

void CameraController::ZoomIn(float duration) {
    engine::Transform* camera = CameraTransform();
    if (zoomInTween.isActive() || !camera) return;
    const engine::Handle<CameraController> self(this);
    // Changes only local z and has its own handle, so it can overlap a look-at, which only
    // rotates. A duration of 2 gives 0.3 + 2 + 0.3 = 2.6 s in all.
    zoomInTween = engine::TweenLocalMoveZ(*camera, 3, 0.3f).SetUpdate(true);
    zoomInTween.OnComplete([self, camera, duration] {
        if (!self) return;
        self->zoomInTween = engine::TweenLocalMoveZ(*camera, 0, 0.3f).SetDelay(duration).SetUpdate(true);
    });
}

} // namespace game
