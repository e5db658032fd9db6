/*
 * Keeps a box's size non-negative and scales it into half extents.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    _size = glm::max(value, Vector3(0));
    MarkChanged();
}

ColliderShape BoxCollider::Shape(const Vector3& scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Size 2 at scale 3 gives 3; a flat side gets 1e-4.
    shape.halfExtents = glm::max(_size * scale * 0.5f, Vector3(1e-4f));
    return shape;
}

} // namespace engine
