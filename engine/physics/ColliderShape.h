#pragma once

#include "engine/core/Math.h"

namespace engine {

/// What a collider's volume is, in metres at the object's current world scale; the physics world makes
/// its collision shape from this.
struct ColliderShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Box;
    /// Box: half the edge lengths.
    Vector3 halfExtents{0.5f};
    /// Capsule: radius of the caps, length of the straight part between them and the axis (0 x, 1 y, 2 z)
    /// it runs along.
    float radius = 0.5f;
    float cylinderLength = 1;
    int axis = 1;
};

} // namespace engine
