#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Shortcuts that tween a Transform through its world's TweenService. Each tween is tagged with the
// transform's object (kill-by-target finds it) and dies quietly when the object is destroyed.

/// World position.
Tween TweenMove(Transform& transform, const Vector3& end, float duration, bool snapping = false);
Tween TweenLocalMove(Transform& transform, const Vector3& end, float duration, bool snapping = false);
/// One axis of the world position (0 = x, 1 = y, 2 = z); every tick reads the current vector and writes
/// only that component, so others may move the other axes meanwhile.
Tween TweenMoveAxis(Transform& transform, int axis, float end, float duration, bool snapping = false);
Tween TweenLocalMoveAxis(Transform& transform, int axis, float end, float duration, bool snapping = false);
inline Tween TweenMoveX(Transform& t, float end, float duration, bool snapping = false) {
    return TweenMoveAxis(t, 0, end, duration, snapping);
}
inline Tween TweenMoveY(Transform& t, float end, float duration, bool snapping = false) {
    return TweenMoveAxis(t, 1, end, duration, snapping);
}
inline Tween TweenMoveZ(Transform& t, float end, float duration, bool snapping = false) {
    return TweenMoveAxis(t, 2, end, duration, snapping);
}
inline Tween TweenLocalMoveX(Transform& t, float end, float duration, bool snapping = false) {
    return TweenLocalMoveAxis(t, 0, end, duration, snapping);
}
inline Tween TweenLocalMoveY(Transform& t, float end, float duration, bool snapping = false) {
    return TweenLocalMoveAxis(t, 1, end, duration, snapping);
}
inline Tween TweenLocalMoveZ(Transform& t, float end, float duration, bool snapping = false) {
    return TweenLocalMoveAxis(t, 2, end, duration, snapping);
}
/// World rotation to Euler angles (degrees), the shortest way round per axis.
Tween TweenRotate(Transform& transform, const Vector3& endEuler, float duration);
Tween TweenLocalRotate(Transform& transform, const Vector3& endEuler, float duration);
/// Turns the object so that +z faces `point`, with +y toward `up`; the end is taken at startup.
Tween TweenLookAt(Transform& transform, const Vector3& point, float duration, const Vector3& up = math::Up);
/// Local scale; a number scales uniformly.
Tween TweenScale(Transform& transform, const Vector3& end, float duration);
Tween TweenScale(Transform& transform, float end, float duration);

} // namespace engine
