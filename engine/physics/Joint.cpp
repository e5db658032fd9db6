/*
 * Registers a joint with its world's physics while enabled and forwards later changes. Setters
 * store first, so JointChanged sees the new value; without a _state they only store it. The flag
 * is true for the connected body and anchor, false for other settings.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {

Joint::~Joint() = default;

void Joint::OnEnable() {
    Physics(world()).AddJoint(*this);
}

void Joint::OnDisable() {
    Physics(world()).RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = Handle<Rigidbody>(body);
    if (_state) Physics(world()).JointChanged(*this, true);
}

void Joint::SetBreakForce(float newtons) {
    _breakForce = newtons;
    if (_state) Physics(world()).JointChanged(*this, false);
}

void Joint::SetAnchor(const Vector3& value) {
    _anchor = value;
    if (_state) Physics(world()).JointChanged(*this, true);
}

bool Joint::isActive() const {
    // A registered joint may have no constraint, so _state alone does not make it active.
    return _state && _state->constraint;
}

void Joint::SettingsChanged() {
    if (_state) Physics(world()).JointChanged(*this, false);
}

} // namespace engine
