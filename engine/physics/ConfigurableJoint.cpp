#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsState.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Angles about x, then y, then z, as the Bullet joint measures its rotation (rotation order XYZ).
btVector3 EulerXYZ(const btQuaternion& rotation) {
    const btMatrix3x3 m(rotation);
    const btScalar sy = std::clamp(m[0][2], btScalar(-1), btScalar(1));
    if (std::abs(sy) > btScalar(0.99999)) return btVector3(std::atan2(m[2][1], m[1][1]), std::asin(sy), 0);
    return btVector3(std::atan2(-m[1][2], m[2][2]), std::asin(sy), std::atan2(-m[0][1], m[0][0]));
}

} // namespace

void ConfigurableJoint::SetAngularXDrive(const JointDrive& value) {
    _angularXDrive = value;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYZDrive(const JointDrive& value) {
    _angularYZDrive = value;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotation(const Quaternion& value) {
    _targetRotation = glm::normalize(value);
    SettingsChanged();
}

btTypedConstraint* ConfigurableJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                     const btTransform& frameA,
                                                     const btTransform& frameB) const {
    auto* joint = new btGeneric6DofSpring2Constraint(a, b, frameA, frameB, RO_XYZ);
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    // Lower above upper: the rotation is free; only the drives pull it.
    joint->setAngularLowerLimit(btVector3(1, 1, 1));
    joint->setAngularUpperLimit(btVector3(-1, -1, -1));
    for (int axis = 3; axis < 6; ++axis)
        joint->enableSpring(axis, true);
    return joint;
}

bool ConfigurableJoint::AppliesEveryStep() const {
    constexpr float unlimited = std::numeric_limits<float>::max();
    return _angularXDrive.maximumForce < unlimited || _angularYZDrive.maximumForce < unlimited;
}

void ConfigurableJoint::ApplySettings(btTypedConstraint& constraint, float fixedDeltaTime) const {
    (void)fixedDeltaTime;
    auto& joint = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    // The joint measures the connected body against this one; the target turns this one.
    const btVector3 target = EulerXYZ(detail::ToBullet(glm::inverse(_targetRotation)));
    for (int i = 0; i < 3; ++i) {
        const JointDrive& drive = i == 0 ? _angularXDrive : _angularYZDrive;
        float stiffness = drive.positionSpring;
        // Bullet's spring has no torque cap: soften it so that the torque at the last angle stays under it.
        const float error = std::abs(joint.getAngle(i) - target[i]);
        if (error > 1e-6f) stiffness = std::min(stiffness, drive.maximumForce / error);
        joint.setStiffness(3 + i, stiffness);
        joint.setDamping(3 + i, drive.positionDamper);
        joint.setEquilibriumPoint(3 + i, target[i]);
    }
}

} // namespace engine
