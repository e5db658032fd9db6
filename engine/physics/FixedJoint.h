#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Holds its body rigidly to the connected body (or to the world) in the pose they had when joined.
class FixedJoint final : public Joint {
private:
    JointDescription Describe() const override;
};

} // namespace engine
