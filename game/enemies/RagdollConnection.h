#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/FixedJoint.h"

#include <functional>

namespace engine {
class Rigidbody;
}

namespace game {

class PureRagdoll;

/// The hand-hold between an enemy and its right-hand neighbour: a joint on the owner's side and the
/// neighbour joint that holds the neighbour's left hand. Physics never breaks it; it ends only when one
/// of the two enemies dies and cuts it.
class RagdollConnection : public engine::Component {
public:
    /// Set by OnConnectionHit: breaks the weaker of the two linked enemies.
    std::function<void()> OnBreakForceHit;
    /// The owning enemy, the left side of the link.
    engine::Handle<PureRagdoll> _pureRagdoll;
    /// The hand's own joint on the owner's side of the link.
    engine::Handle<engine::Joint> myJoint;
    /// Holds the right-hand neighbour's left hand; the last enemy of a line has none.
    engine::Handle<engine::FixedJoint> neightborJoint;
    float breakForce = 100;
    float currentForce = 0;
    /// The crowd hit the link rather than an enemy's body.
    bool isConnectionHit = false;

    void SetupNeighbor(engine::Rigidbody* neighborRigibody);
    /// Clears the hit flag and destroys the neighbour joint.
    void DisableConnection();
    /// True when currentForce is strictly above breakForce.
    bool IsBreakForceHit() const;
    void OnConnectionHit();
    /// The right-hand neighbour if it is strictly weaker than the owner, else the owner. Requires a
    /// right-hand neighbour.
    PureRagdoll* GetWeakestEnemy() const;

    void Start() override;
};

} // namespace game
