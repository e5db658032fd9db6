#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsState.h"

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

btCollisionShape* CapsuleCollider::MakeShape(const Vector3& scale) const {
    // The radius scales with the larger of the two cross axes, the length with the capsule's own axis.
    const int axis = static_cast<int>(_direction);
    const float along = scale[axis];
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(_radius * across, 1e-4f);
    const float cylinder = std::max(_height * along - 2 * radius, 0.0f);
    switch (_direction) {
    case Direction::X:
        return new btCapsuleShapeX(radius, cylinder);
    case Direction::Z:
        return new btCapsuleShapeZ(radius, cylinder);
    case Direction::Y:
        break;
    }
    return new btCapsuleShape(radius, cylinder);
}

} // namespace engine
