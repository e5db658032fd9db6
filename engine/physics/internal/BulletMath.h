/*
 * Copies vectors and quaternions component by component between the engine's types and Bullet's,
 * without changing axes or units.
 */
#pragma once

#ifndef BENDRUN_OWN_ENGINE_PHYSICS
#error "engine/physics/internal/ belongs to engine_physics: other modules use its public headers"
#endif

// Conversions between the engine's math types and Bullet's; private to engine/physics.

#include "engine/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

namespace engine::detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The engine's constructor takes w first, Bullet's takes it last; mixing them up would silently
// give another rotation.
inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

} // namespace engine::detail
