/*
 * Stores the drives and target of a freely rotating joint; each setter passes its change on
 * through SettingsChanged, and Describe hands over the current values.
 */
#include "engine/physics/ConfigurableJoint.h"

namespace engine {

void ConfigurableJoint::SetAngularXDrive(const JointDrive& value) {
    _angularXDrive = value;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYZDrive(const JointDrive& value) {
    _angularYZDrive = value;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotation(const Quaternion& value) {
    // Only a unit quaternion is a pure rotation, so other lengths are scaled to 1.
    _targetRotation = glm::normalize(value);
    SettingsChanged();
}

JointDescription ConfigurableJoint::Describe() const {
    JointDescription description;
    description.freeRotation = true;
    description.angularXDrive = _angularXDrive;
    description.angularYZDrive = _angularYZDrive;
    description.targetRotation = _targetRotation;
    return description;
}

} // namespace engine
