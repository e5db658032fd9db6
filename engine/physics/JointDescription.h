#pragma once

#include "engine/core/Math.h"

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

/// How a joint holds its two bodies; the physics world makes the constraint from this.
struct JointDescription {
    /// Locked: the relative rotation stays as joined. Free: the rotation is only pulled by the drives.
    bool freeRotation = false;
    /// About the joint's local x axis, and about its y and z axes.
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    /// Rotation the drives pull this body toward, relative to the pose at joining.
    Quaternion targetRotation{1, 0, 0, 0};
};

} // namespace engine
