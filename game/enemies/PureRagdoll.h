#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class SkinnedMeshRenderer;
} // namespace engine

namespace game {

class EnemyEntity;
class RagdollConnection;
class RagdollSpawner;

/// The physical body of one enemy and its place in the line: a hip with limbs on spring joints, posed by
/// an animator and held up by a fixed joint until it dies, holding its neighbours' hands through the
/// links. A won clash lets go of both neighbours and throws the body up and back as a limp ragdoll.
class PureRagdoll : public engine::Component {
public:
    engine::Handle<game::RagdollSpawner> RagdollSpawner;
    engine::Handle<game::EnemyEntity> EnemyEntity;
    /// Position in the line's list, 0 = first.
    int index = 0;
    engine::Handle<engine::Rigidbody> _hipRigidbody;
    std::vector<engine::Handle<engine::ConfigurableJoint>> _configurableJoints;
    /// Every collider of the enemy, the enemy object's own first.
    std::vector<engine::Handle<engine::Collider>> _colliders;
    std::vector<engine::Handle<engine::Rigidbody>> _rigidbodies;
    /// The link to the right-hand neighbour.
    engine::Handle<game::RagdollConnection> ragdollConnection;
    /// Where the left-hand neighbour's link holds on.
    engine::Handle<engine::Rigidbody> _leftHandrb;
    engine::Handle<engine::Rigidbody> _rightHandrb;
    engine::Handle<PureRagdoll> neighborLeft;
    engine::Handle<PureRagdoll> neighborRight;
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    std::shared_ptr<engine::Material> _deadMat;
    /// Holds the standing body; destroyed at death.
    engine::Handle<engine::FixedJoint> _fixedJoint;
    /// The crowd touched this enemy directly.
    bool isBodyHit = false;
    /// Touches on this enemy count.
    bool shouldCareAboutCollision = true;
    /// Thrown and not yet landed: the hip's fall speed of the last step, in world units a second.
    bool isThrown = false;
    float thrownFallSpeed = 0;
    /// The enemy object's local position 0.5 s after its first frame.
    engine::Vector3 initialLocalPosition{0};
    /// Its world position 0.5 s after its first frame, overwritten at each counted direct hit.
    engine::Vector3 initialGlobalPosition{0};
    /// Where the hip stands in the enemy object at its first frame, before any touch holds it back.
    engine::Vector3 hipPlace{0};

    void GetInitialPosition();
    void Init();
    /// The front unit touched this enemy.
    void OnHit();
    /// The crowd's strength reached this enemy's: it breaks out if the crowd is strong enough or big.
    void OnBreakForceHit();
    /// Lets go of both neighbours, dies, takes isolated neighbours along, and goes limp.
    void OnBreakJoint();
    void EnableRagdoll();
    /// Anchors the hip: kinematic, vertical position frozen.
    void SetStationary();
    /// Frees the hip from a touch's hold, so that it can walk back. It stays kinematic: the walk-back
    /// carries it, and the limbs follow on their springs as they do while the line moves.
    void SetMovable();
    /// Walks back to its place at 4 units per second, the object in the line (pausing the line's mover
    /// meanwhile) and the hip in the object.
    void MoveToInitialPosition();
    void SetNeighbor(PureRagdoll* _left, PureRagdoll* _right);
    void ConnectToNeighbor(PureRagdoll& neighborRagdoll);
    void PlayWalkForward();
    void PlayIdle();
    void PlaySidewayWalk();

    // Authoring: fill the arrays from the enemy object and the objects below it.
    void GetRigidbodies();
    void GetColliders();
    void GetJoints();
    /// Makes every collider but the enemy object's own a trigger.
    void EnableTrigger();
    void ToggleTrigger(bool state);
    void RemoveRagdoll();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnGameOver();
    /// Plays the landing once a thrown body stops falling.
    void TrackLanding();
    bool IsDead() const;
    void Trigger(const char* name);
    bool MoverStands() const;
};

} // namespace game
