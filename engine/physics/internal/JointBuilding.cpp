#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/Pose.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using detail::Bullet;
using detail::JointState;
using detail::PoseOf;
using detail::ToBullet;

namespace {

/// Angles about x, then y, then z, as the Bullet joint measures its rotation (rotation order XYZ).
btVector3 EulerXYZ(const btQuaternion& rotation) {
    const btMatrix3x3 m(rotation);
    const btScalar sy = std::clamp(m[0][2], btScalar(-1), btScalar(1));
    if (std::abs(sy) > btScalar(0.99999)) return btVector3(std::atan2(m[2][1], m[1][1]), std::asin(sy), 0);
    return btVector3(std::atan2(-m[1][2], m[2][2]), std::asin(sy), std::atan2(-m[0][1], m[0][0]));
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const JointDescription& description, btRigidBody& a,
                                                  btRigidBody& b, const btTransform& frameA,
                                                  const btTransform& frameB) {
    if (!description.freeRotation) return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    // Lower above upper: the rotation is free; only the drives pull it.
    joint->setAngularLowerLimit(btVector3(1, 1, 1));
    joint->setAngularUpperLimit(btVector3(-1, -1, -1));
    for (int axis = 3; axis < 6; ++axis)
        joint->enableSpring(axis, true);
    return joint;
}

/// A drive with a torque cap is softened by the angle of the step, so it must be set before every step.
bool DependsOnTheStep(const JointDescription& description) {
    constexpr float unlimited = std::numeric_limits<float>::max();
    return description.freeRotation && (description.angularXDrive.maximumForce < unlimited ||
                                        description.angularYZDrive.maximumForce < unlimited);
}

void ApplyDrives(const JointDescription& description, btGeneric6DofSpring2Constraint& joint) {
    // The joint measures the connected body against this one, and its angles are those of the transposed
    // matrix: EulerXYZ of the target itself is the connected body's rotation that turns this one by it.
    const btVector3 target = EulerXYZ(ToBullet(description.targetRotation));
    for (int i = 0; i < 3; ++i) {
        const JointDrive& drive = i == 0 ? description.angularXDrive : description.angularYZDrive;
        float stiffness = drive.positionSpring;
        // Bullet's spring has no torque cap: soften it so that the torque at the last angle stays under it.
        const float error = std::abs(joint.getAngle(i) - target[i]);
        if (error > 1e-6f) stiffness = std::min(stiffness, drive.maximumForce / error);
        joint.setStiffness(3 + i, stiffness);
        joint.setDamping(3 + i, drive.positionDamper);
        joint.setEquilibriumPoint(3 + i, target[i]);
    }
}

} // namespace

void PhysicsWorld::Impl::RebuildJoint(JointState& state) {
    state.dirty = false;
    RemoveConstraint(state);
    Joint& component = *state.component;
    if (component._broken) return;
    const Rigidbody* own = component.gameObject().GetComponent<Rigidbody>();
    BodyState* a = own ? own->_state : nullptr;
    const Rigidbody* connected = component._connectedBody.Get();
    // A handle that was never given a body means the world; one whose body is gone means nothing.
    const bool toWorld = !component._connectedBody.ref().token();
    BodyState* b = connected ? connected->_state : nullptr;
    if (!a || a == b || (!toWorld && !b)) return;

    if (!state.framesSet) {
        const Transform& transform = *state.transform;
        const btTransform jointPose(ToBullet(transform.rotation()),
                                    ToBullet(transform.TransformPoint(component._anchor)));
        state.frameA = Bullet(PoseOf(*a->transform)).inverse() * jointPose;
        state.frameB = b ? Bullet(PoseOf(*b->transform)).inverse() * jointPose : jointPose;
        state.framesSet = true;
    }
    const btTransform frameA = a->offset.inverse() * state.frameA;
    const btTransform frameB = b ? b->offset.inverse() * state.frameB : state.frameB;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    state.constraint = MakeConstraint(component.Describe(), *a->body, bodyB, frameA, frameB);
    state.a = a;
    state.b = b;
    ApplyJointSettings(state);
    dynamics.addConstraint(state.constraint.get(), true);
    a->joints.push_back(&state);
    a->body->activate(true);
    if (b) {
        b->joints.push_back(&state);
        b->body->activate(true);
    }
}

void PhysicsWorld::Impl::RemoveConstraint(JointState& state) {
    if (!state.constraint) return;
    dynamics.removeConstraint(state.constraint.get());
    for (BodyState* body : {state.a, state.b}) {
        if (!body) continue;
        std::erase(body->joints, &state);
        body->body->activate(true);
    }
    state.constraint.reset();
    state.a = state.b = nullptr;
}

void PhysicsWorld::Impl::CheckBrokenJoints(World& world) {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        JointState& state = *joints[i];
        if (!state.constraint || state.constraint->isEnabled()) continue;
        state.component->_broken = true;
        RemoveConstraint(state);
        world.Destroy(*state.component);
    }
}

void PhysicsWorld::Impl::ApplyJointSettings(JointState& state) {
    const Joint& component = *state.component;
    const JointDescription description = component.Describe();
    state.constraint->setBreakingImpulseThreshold(component._breakForce * stepSeconds);
    int iterations = 0;
    for (const BodyState* body : {state.a, state.b})
        if (body) iterations = std::max(iterations, body->component->_solverIterations);
    state.constraint->setOverrideNumSolverIterations(iterations > 0 ? iterations : -1);
    state.appliedStep = stepSeconds;
    state.everyStep = DependsOnTheStep(description);
    if (description.freeRotation)
        ApplyDrives(description, static_cast<btGeneric6DofSpring2Constraint&>(*state.constraint));
}

void PhysicsWorld::Impl::RefreshJoints() {
    for (auto& joint : joints)
        if (joint->constraint && (joint->appliedStep != stepSeconds || joint->everyStep))
            ApplyJointSettings(*joint);
}

} // namespace engine
