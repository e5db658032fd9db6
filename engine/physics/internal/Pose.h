#pragma once

#ifndef BENDRUN_OWN_ENGINE_PHYSICS
#error "engine/physics/internal/ belongs to engine_physics: other modules use its public headers"
#endif

// World poses as physics needs them, read from the transforms' cached world matrices; private to
// engine/physics.

#include "engine/core/Math.h"

#include <LinearMath/btTransform.h>

namespace engine {

class Collider;
class Transform;

namespace detail {

/// World position, rotation and scale of a transform (as Transform reports them).
struct WorldPose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
};

WorldPose PoseOf(const Transform& transform);
/// False when a non-uniform scale above a turned child skews the world matrix, which position, rotation
/// and scale then do not describe whole.
bool IsWhole(const Transform& transform);
/// Number of ancestors.
int DepthOf(const Transform& transform);
btTransform Bullet(const WorldPose& pose);
/// The collider's own frame: its object's pose moved to its centre.
btTransform ColliderPose(const Collider& collider, const WorldPose& object);
btTransform ColliderPose(const Collider& collider);
/// Puts `transform` at a world position and rotation (what Transform::SetPositionAndRotation does,
/// without inverting the parent's matrix when it can).
void PlaceAt(Transform& transform, const Vector3& position, const Quaternion& rotation);
bool SameScale(const Vector3& a, const Vector3& b);
bool Unturned(const Quaternion& rotation);

} // namespace detail
} // namespace engine
