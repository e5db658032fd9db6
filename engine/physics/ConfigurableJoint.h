#pragma once

#include "engine/physics/Joint.h"

namespace engine {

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
    JointDescription Describe() const override;

    JointDrive _angularXDrive;
    JointDrive _angularYZDrive;
    Quaternion _targetRotation{1, 0, 0, 0};
};

} // namespace engine
