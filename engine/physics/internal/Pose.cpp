/*
 * Reads world poses from transforms, turns them into Bullet frames and places transforms back at
 * world poses. A position, rotation and scale describe a world matrix only while its axes stay at
 * right angles, so both directions ask IsWhole before using the cheap arithmetic and otherwise go
 * through the transform's own methods.
 */
#include "engine/physics/internal/Pose.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"

#include <cmath>

namespace engine::detail {

namespace {

/// Two axes of a world matrix at right angles (to float precision): no skew between them.
bool Square(const Vector3& a, const Vector3& b) {
    const float dot = glm::dot(a, b);
    // Both sides are squared, which avoids roots and makes the test independent of axis length: it
    // passes while the cosine of the angle is at most 1e-5 either way. A zero axis passes too, as
    // 0 <= 0.
    return dot * dot <= 1e-10f * glm::dot(a, a) * glm::dot(b, b);
}

} // namespace

WorldPose PoseOf(const Transform& transform) {
    return {transform.position(), transform.rotation(), transform.lossyScale()};
}

bool IsWhole(const Transform& transform) {
    const Matrix4& m = transform.localToWorldMatrix();
    const Vector3 x(m[0]), y(m[1]), z(m[2]);
    return Square(x, y) && Square(y, z) && Square(x, z);
}

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.parent(); at; at = at->parent())
        ++depth;
    return depth;
}

btTransform Bullet(const WorldPose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

btTransform ColliderPose(const Collider& collider, const WorldPose& object) {
    const Transform& transform = collider.transform();
    if (collider.center() == Vector3(0)) return Bullet(object);
    // Under skew, rotation and scale no longer give the centre's true place, so the transform maps
    // the point itself.
    if (!IsWhole(transform))
        return btTransform(ToBullet(object.rotation), ToBullet(transform.TransformPoint(collider.center())));
    return btTransform(ToBullet(object.rotation),
                       ToBullet(object.position + object.rotation * (object.scale * collider.center())));
}

btTransform ColliderPose(const Collider& collider) {
    return ColliderPose(collider, PoseOf(collider.transform()));
}

void PlaceAt(Transform& transform, const Vector3& position, const Quaternion& rotation) {
    const Transform* parent = transform.parent();
    if (!parent) {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        return;
    }
    if (!parent->unskewed() && !IsWhole(*parent)) {
        transform.SetPositionAndRotation(position, rotation);
        return;
    }
    // World rotations are unit quaternions: the conjugate is the inverse.
    const Quaternion inverse = glm::conjugate(parent->rotation());
    // Undoes the parent's move, turn and scale in that order. With an unturned parent at x = 10
    // and scale 2, world x = 14 becomes local (14 - 10) / 2 = 2.
    transform.SetLocalPosition(inverse * (position - parent->position()) / parent->lossyScale());
    transform.SetLocalRotation(inverse * rotation);
}

bool SameScale(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f)));
}

bool Unturned(const Quaternion& rotation) {
    // A quaternion and its negative are the same rotation, so w near -1 counts as unturned as
    // well.
    return std::abs(std::abs(rotation.w) - 1) < 1e-7f;
}

} // namespace engine::detail
