/*
 * Registers a collider with its world's physics while enabled and reports changed settings there.
 * The link is _state: while it is null, setters only store their value.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {

Collider::~Collider() = default;

void Collider::OnEnable() {
    Physics(world()).AddCollider(*this);
}

void Collider::OnDisable() {
    Physics(world()).RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    // Setting the same value again must not cost a rebuild.
    if (_isTrigger == value) return;
    _isTrigger = value;
    MarkChanged();
}

void Collider::SetCenter(const Vector3& value) {
    _center = value;
    MarkChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Null without a state, and for a collider without a body.
    return _state && _state->body ? _state->body->component : nullptr;
}

void Collider::MarkChanged() {
    if (_state) Physics(world()).ColliderChanged(*this);
}

} // namespace engine
