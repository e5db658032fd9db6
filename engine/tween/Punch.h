#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

/// How a punch wiggles back to where it started.
struct PunchSettings {
    /// Wiggles per second (at least two segments in all).
    int vibrato = 10;
    /// 1 swings fully through the opposite side, 0 only between the start and the punch; clamped to 0..1.
    float elasticity = 1;
    /// Rounds positions to whole units (position punches only).
    bool snapping = false;
};

/// Knocks the local position by `punch` and wiggles back to exactly where it was at startup, over
/// `duration` seconds. The ease, relative and speed-based settings do not apply. No tween when
/// `duration` <= 0 or `punch` is zero.
Tween PunchPosition(Transform& transform, const Vector3& punch, float duration,
                    const PunchSettings& settings = {});
/// The same on the local scale.
Tween PunchScale(Transform& transform, const Vector3& punch, float duration,
                 const PunchSettings& settings = {});
/// The same on the local Euler angles (degrees), written back as a rotation.
Tween PunchRotation(Transform& transform, const Vector3& punch, float duration,
                    const PunchSettings& settings = {});

} // namespace engine
