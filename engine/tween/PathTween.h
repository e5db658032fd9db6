#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class Transform;

/// How a path tween samples and faces along its curve.
struct PathSettings {
    /// Samples per point for the length table (at least 1).
    int resolution = 10;
    /// Face along the path this far ahead (a fraction of the curve parameter, at least 0.0001); negative
    /// leaves the rotation alone.
    float lookAhead = -1;
    /// Moves the local position instead of the world position.
    bool local = false;
    bool snapping = false;
};

/// Moves along a uniform Catmull-Rom curve through `waypoints`, starting from the position at startup
/// (prepended when it is not the first waypoint), at constant speed along the arc length under a linear
/// ease. With SetSpeedBased, `duration` is units per second along the path.
Tween TweenPath(Transform& transform, const std::vector<Vector3>& waypoints, float duration,
                const PathSettings& settings = {});

} // namespace engine
