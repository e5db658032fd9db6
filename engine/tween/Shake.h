#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace engine {

class Random;
class Transform;

/// How a position shake jitters.
struct ShakeSettings {
    /// Largest offset, in world units.
    float strength = 1;
    /// Per-axis limits instead of `strength`: offsets are clamped to them, then scaled to the decaying size.
    std::optional<Vector3> axisStrength;
    /// Jitters per second (at least two segments in all).
    int vibrato = 10;
    /// How far (degrees, 0..180) each jitter turns away from straight back along the previous one.
    float randomness = 90;
    bool snapping = false;
    /// Jitters shrink and slow down towards the end.
    bool fadeOut = true;
};

/// Shakes the local position around where it was at startup and ends exactly there, over `duration`
/// seconds. Directions are drawn from `random` when the tween is made (the world's source when null). No
/// tween when `duration` <= 0.
Tween ShakePosition(Transform& transform, float duration, const ShakeSettings& settings = {},
                    Random* random = nullptr);

} // namespace engine
