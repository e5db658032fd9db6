#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    _radius = std::max(value, 0.0f);
    MarkChanged();
}

void CapsuleCollider::SetHeight(float value) {
    _height = std::max(value, 0.0f);
    MarkChanged();
}

void CapsuleCollider::SetDirection(Direction value) {
    _direction = value;
    MarkChanged();
}

ColliderShape CapsuleCollider::Shape(const Vector3& scale) const {
    // The radius scales with the larger of the two cross axes, the length with the capsule's own axis.
    const int axis = static_cast<int>(_direction);
    const float along = scale[axis];
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = std::max(_radius * across, 1e-4f);
    shape.cylinderLength = std::max(_height * along - 2 * shape.radius, 0.0f);
    shape.axis = axis;
    return shape;
}

} // namespace engine
