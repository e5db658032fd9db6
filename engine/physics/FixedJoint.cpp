#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsState.h"

namespace engine {

btTypedConstraint* FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                              const btTransform& frameB) const {
    return new btFixedConstraint(a, b, frameA, frameB);
}

} // namespace engine
