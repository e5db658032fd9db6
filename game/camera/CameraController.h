#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/core/GameInstances.h"

namespace game {

/// The camera rig: the rig root follows the crowd's front unit every physics step, `pivot` below it
/// carries the shake, and the main camera below the pivot takes the short look and zoom moves. The game
/// and level events change its working offset, pitch and speeds, which give the menu view, the in-game
/// view, the lowered view of a run, the side view of a completed level and the sinking view of a lost one.
class CameraController : public engine::Component {
public:
    /// The live rig; badges and emoji turn to face its position.
    static inline GameInstance<CameraController> instance;
    /// The scene's main camera, through which the pointer is converted to viewport units.
    static inline GameInstance<engine::Camera> MainCamera;

    /// The followed object (the crowd's front unit).
    engine::Handle<engine::GameObject> target;
    float positionFollowSpeed = 4;
    float rotationFollowSpeed = 4;
    /// Child of the rig; the shake moves its local position.
    engine::Handle<engine::GameObject> pivot;
    /// Base follow offset: x is the rig's absolute sideways position, y and z add to the unit's.
    engine::Vector3 offset{0};
    /// Base pitch in degrees.
    float xRot = 46;
    /// The follow step turns the rig toward `target` instead of the fixed pitch.
    bool shouldLookAt = false;
    /// The pose the rig takes while the menu shows.
    engine::Handle<engine::GameObject> _startPosition;
    /// Copies `offset` and `xRot` into the working values every physics step (live tuning).
    bool debug = false;
    bool shouldFollow = false;
    float onMoveYDiff = 7;
    /// Degrees.
    float onMoveXRotDiff = 12;

    engine::Tween shakeTween;
    engine::Tween lookAtTween;
    engine::Tween zoomInTween;

    /// Stops following and tweens the rig to `_target`'s pose over `duration` seconds.
    void MoveToPoint(engine::GameObject& _target, float duration);
    /// Turns the main camera to `_target`, holds for `duration` real seconds, and turns back.
    void LookAt(engine::GameObject& _target, float duration);
    /// Moves the main camera in, holds for `duration` real seconds, and moves back.
    void ZoomIn(float duration);
    /// Shakes the pivot on real time; dropped while a shake runs.
    void Shake(float duration, float strength, int vibrato);

    engine::Vector3 workingOffset() const { return _offset; }
    /// Where the follow step takes the rig for a followed unit at `unit`, with the working offset: the
    /// sideways position fixed, height and depth following the unit.
    engine::Vector3 FollowPosition(const engine::Vector3& unit) const {
        return {_offset.x, unit.y + _offset.y, unit.z + _offset.z};
    }
    float workingPitch() const { return _xRot; }
    float workingPositionSpeed() const { return _posFollowSpeed; }
    float workingRotationSpeed() const { return _rotFollowSpeed; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Init();
    void OnReset();
    void OnGameStart();
    void OnGameOver();
    void OnGameComplete();
    void OnMoveStart();
    void OnMoveComplete();
    engine::Transform* CameraTransform() const;

    engine::Transform* _transform = nullptr;
    engine::Vector3 _offset{0};
    float _posFollowSpeed = 0;
    float _rotFollowSpeed = 0;
    float _xRot = 0;
};

} // namespace game
