/*
 * Holds a body's settings and velocities and passes them to Bullet while the component is
 * registered with PhysicsWorld. `_state` is set between OnEnable and OnDisable; without it the
 * setters just store values, which AddBody uses later. With it, settings go through
 * BodySettingsChanged, while velocities, forces and torques act on the Bullet body directly and
 * wake it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsState.h"

#include <algorithm>

namespace engine {

using detail::FromBullet;
using detail::ToBullet;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    Physics(world()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    Physics(world()).RemoveBody(*this);
}

void Rigidbody::SetMass(float value) {
    // Bullet treats zero mass as a static body, and AddForce divides by the mass, so 0 becomes
    // 0.0001.
    _mass = std::max(value, 1e-4f);
    if (_state) Physics(world()).BodySettingsChanged(*this, false);
}

void Rigidbody::SetDrag(float value) {
    _drag = std::max(value, 0.0f);
    if (_state) Physics(world()).BodySettingsChanged(*this, false);
}

void Rigidbody::SetSolverIterations(int value) {
    _solverIterations = std::max(value, 0);
    if (_state) Physics(world()).BodySettingsChanged(*this, false);
}

void Rigidbody::SetAngularDrag(float value) {
    _angularDrag = std::max(value, 0.0f);
    if (_state) Physics(world()).BodySettingsChanged(*this, false);
}

void Rigidbody::SetUseGravity(bool value) {
    if (_useGravity == value) return;
    _useGravity = value;
    if (_state) Physics(world()).BodySettingsChanged(*this, false);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    // Clears the stored copies; PhysicsWorld clears the velocities of a body that is in the world.
    if (!value) _velocity = _angularVelocity = Vector3(0);
    if (_state) Physics(world()).BodySettingsChanged(*this, true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    if (_constraints == value) return;
    _constraints = value;
    if (value == RigidbodyConstraints::FreezePositionY) _velocity.y = 0;
    if (_state) {
        // Sends the current velocity back through the filter in SetVelocity, so a body moving at
        // (3, -2, 0) goes on at (3, 0, 0) once y is frozen.
        SetVelocity(velocity());
        Physics(world()).BodySettingsChanged(*this, false);
    }
}

Vector3 Rigidbody::velocity() const {
    // Bullet changes the velocity in each step, so the live body is asked; `_velocity` counts
    // while there is none, and RemoveBody fills it.
    return _state ? FromBullet(_state->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    Vector3 velocity = value;
    // Bullet leaves set velocities unfiltered; a frozen axis must stay still.
    if (_constraints == RigidbodyConstraints::FreezePositionY) velocity.y = 0;
    _velocity = velocity;
    if (!_state || _isKinematic) return;
    _state->body->setLinearVelocity(ToBullet(velocity));
    // Setting zero does not wake a sleeping body, so stopping one that is at rest costs no steps.
    if (velocity != Vector3(0)) _state->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return _state ? FromBullet(_state->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    _angularVelocity = value;
    if (!_state || _isKinematic) return;
    _state->body->setAngularVelocity(ToBullet(value));
    if (value != Vector3(0)) _state->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_isKinematic) return;
    // Without a body, an impulse or velocity change goes into the stored velocity: impulse 10 on
    // mass 2 adds 5 m/s. Force and Acceleration act over a step, so they are dropped.
    if (!_state) {
        if (mode == ForceMode::Impulse) SetVelocity(_velocity + force / _mass);
        if (mode == ForceMode::VelocityChange) SetVelocity(_velocity + force);
        return;
    }
    btRigidBody& body = *_state->body;
    const btVector3 vector = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(vector);
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels Bullet's division: acceleration 3 on mass 2 is a force
        // of 6, which gives 3 again.
        body.applyCentralForce(vector * _mass);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(vector);
        break;
    case ForceMode::VelocityChange:
        body.applyCentralImpulse(vector * _mass);
        break;
    }
    // Bullet does not move a sleeping body, so the push would have no effect without this.
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    // Unlike AddForce, nothing is stored without a body, as the inertia comes from the Bullet
    // body.
    if (_isKinematic || !_state) return;
    btRigidBody& body = *_state->body;
    const btVector3 vector = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(vector);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(vector);
        break;
    // Per unit of inertia: turn the wanted angular change into torque through the inertia tensor.
    case ForceMode::Acceleration:
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * vector);
        break;
    case ForceMode::VelocityChange:
        body.applyTorqueImpulse(body.getInvInertiaTensorWorld().inverse() * vector);
        break;
    }
    body.activate(true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (_state) return FromBullet(_state->body->getCenterOfMassPosition());
    // Without a body the object's origin stands in, which can differ from the centre its colliders
    // give.
    return transform().position();
}

bool Rigidbody::isSleeping() const {
    return _state && !_isKinematic && !_state->body->isActive();
}

void Rigidbody::WakeUp() {
    // Withdraws a Sleep still waiting for the next step, which would otherwise undo this wake.
    Physics(world()).CancelSleep(*this);
    if (_state) _state->body->activate(true);
}

void Rigidbody::Sleep() {
    // Just a request: isSleeping does not change until a physics step has applied it.
    if (!_isKinematic) Physics(world()).PutToSleep(*this);
}

} // namespace engine
