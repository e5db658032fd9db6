#include "engine/physics/internal/Pose.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"

#include <cmath>

namespace engine::detail {

namespace {

/// Two axes of a world matrix at right angles (to float precision): no skew between them.
bool Square(const Vector3& a, const Vector3& b) {
    return std::abs(glm::dot(a, b)) <= 1e-5f * glm::length(a) * glm::length(b);
}

} // namespace

WorldPose PoseOf(const Transform& transform) {
    const Matrix4& m = transform.localToWorldMatrix();
    const Vector3 x(m[0]), y(m[1]), z(m[2]);
    return {Vector3(m[3]), transform.rotation(), transform.lossyScale(),
            Square(x, y) && Square(y, z) && Square(x, z)};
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
    if (!object.whole) {
        const Transform& transform = collider.transform();
        return btTransform(ToBullet(transform.rotation()),
                           ToBullet(transform.TransformPoint(collider.center())));
    }
    return btTransform(ToBullet(object.rotation),
                       ToBullet(object.position + object.rotation * (object.scale * collider.center())));
}

btTransform ColliderPose(const Collider& collider) {
    return ColliderPose(collider, PoseOf(collider.transform()));
}

void PlaceAt(Transform& transform, const WorldPose& above, const Vector3& position,
             const Quaternion& rotation) {
    if (!above.whole) {
        transform.SetPositionAndRotation(position, rotation);
        return;
    }
    const Quaternion inverse = glm::inverse(above.rotation);
    transform.SetLocalPosition(inverse * (position - above.position) / above.scale);
    transform.SetLocalRotation(inverse * rotation);
}

bool SameScale(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f)));
}

bool Unturned(const Quaternion& rotation) {
    return std::abs(std::abs(rotation.w) - 1) < 1e-7f;
}

} // namespace engine::detail
