#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsState.h"

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    _size = glm::max(value, Vector3(0));
    MarkChanged();
}

btCollisionShape* BoxCollider::MakeShape(const Vector3& scale) const {
    const Vector3 half = glm::max(_size * scale * 0.5f, Vector3(1e-4f));
    auto* shape = new btBoxShape(detail::ToBullet(half));
    // Bullet's box keeps its margin inside the extents; a thin box needs a thinner one.
    shape->setMargin(std::min(btScalar(0.04), std::min({half.x, half.y, half.z}) * btScalar(0.5)));
    return shape;
}

} // namespace engine
