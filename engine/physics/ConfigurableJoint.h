#pragma once

#include "engine/physics/Joint.h"

#include <limits>

namespace engine {

/// A spring that turns a joint toward its target rotation.
struct JointDrive {
    /// Newton metres per radian of angle from the target.
    float positionSpring = 0;
    /// Newton metre seconds per radian of angular speed.
    float positionDamper = 0;
    /// Upper bound of the spring's torque, newton metres.
    float maximumForce = std::numeric_limits<float>::max();
};

/// A ball joint: the anchor points of the two bodies stay together, the rotation is free and pulled
/// toward `targetRotation` (relative to the pose at joining) by the angular X drive about the joint's
/// local x axis and the angular YZ drive about its y and z axes. Drives take effect at once, also on a
/// live joint.
class ConfigurableJoint final : public Joint {
public:
    JointDrive angularXDrive() const { return _angularXDrive; }
    void SetAngularXDrive(const JointDrive& value);
    JointDrive angularYZDrive() const { return _angularYZDrive; }
    void SetAngularYZDrive(const JointDrive& value);
    Quaternion targetRotation() const { return _targetRotation; }
    void SetTargetRotation(const Quaternion& value);

private:
    btTypedConstraint* MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                      const btTransform& frameB) const override;
    void ApplySettings(btTypedConstraint& constraint, float fixedDeltaTime) const override;
    bool AppliesEveryStep() const override;

    JointDrive _angularXDrive;
    JointDrive _angularYZDrive;
    Quaternion _targetRotation{1, 0, 0, 0};
};

} // namespace engine
