#include "game/enemies/PureRagdoll.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/GameSounds.h"
#include "game/camera/CameraController.h"
#include "game/core/DelayAction.h"
#include "game/core/GameFlowManager.h"
#include "game/enemies/EnemyEntity.h"
#include "game/enemies/MovementSystem.h"
#include "game/enemies/RagdollConnection.h"
#include "game/enemies/RagdollSpawner.h"

#include <algorithm>

namespace game {

namespace {

constexpr float InitialPositionDelay = 0.5f;
constexpr float DeadSpringDelay = 0.25f;
constexpr float DeadSpring = 15;
constexpr float ThrowUp = 200;
constexpr float ThrowUpBig = 400;
constexpr float ThrowBack = 200;
constexpr float WalkBackSpeed = 4;
constexpr float RestrainReach = 1.5f;
constexpr float RestrainedHipZ = -0.5f;
/// A thrown body falling at least this fast (units a second) that loses most of it in one step has landed.
constexpr float LandingFallSpeed = 2;
constexpr float RestrainRate = 25;

} // namespace

void PureRagdoll::Start() {
    if (const engine::Rigidbody* hip = _hipRigidbody.Get()) hipPlace = hip->transform().localPosition();
    if (GameFlowManager* hub = GameFlowManager::instance.Get())
        hub->OnGameOverEvent.Add(this, &PureRagdoll::OnGameOver);
    engine::Handle<PureRagdoll> self(this);
    DelayAction::Invoke(
        *this,
        [self] {
            if (PureRagdoll* ragdoll = self.Get()) ragdoll->GetInitialPosition();
        },
        InitialPositionDelay);
}

void PureRagdoll::OnDestroy() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get())
        hub->OnGameOverEvent.Remove(this, &PureRagdoll::OnGameOver);
}

void PureRagdoll::GetInitialPosition() {
    initialGlobalPosition = transform().position();
    initialLocalPosition = transform().localPosition();
}

void PureRagdoll::OnGameOver() {
    isBodyHit = false;
    if (ragdollConnection) ragdollConnection->isConnectionHit = false;
}

void PureRagdoll::Init() {
    if (EnemyEntity) EnemyEntity->Init();
}

bool PureRagdoll::IsDead() const {
    return !EnemyEntity || EnemyEntity->isDead;
}

void PureRagdoll::OnHit() {
    if (!shouldCareAboutCollision) return;
    if (!ragdollConnection || !ragdollConnection->isConnectionHit) {
        isBodyHit = true;
        initialGlobalPosition = transform().position();
        if (game::RagdollSpawner* spawner = RagdollSpawner.Get()) spawner->SetupStationaryRagdoll(index);
    }
    Trigger("LegForward");
    if (game::RagdollSpawner* spawner = RagdollSpawner.Get()) spawner->OnFirstHit();
}

void PureRagdoll::OnBreakForceHit() {
    if (IsDead()) return;
    isBodyHit = false;
    const GameFlowManager* hub = GameFlowManager::instance.Get();
    const bool breaks =
        hub && (hub->isBig || hub->HasEnoughStrenght(static_cast<float>(EnemyEntity->strength())));
    if (breaks)
        OnBreakJoint();
    else
        EnemyEntity->OnEnemyWin();
}

void PureRagdoll::OnBreakJoint() {
    if (IsDead()) return;
    EnemyEntity->isDead = true;
    isBodyHit = false;
    if (ragdollConnection) {
        ragdollConnection->isConnectionHit = false;
        ragdollConnection->DisableConnection();
    }
    if (PureRagdoll* right = neighborRight.Get()) right->neighborLeft = nullptr;
    neighborRight = nullptr;
    if (PureRagdoll* left = neighborLeft.Get()) {
        if (left->ragdollConnection) left->ragdollConnection->DisableConnection();
        left->neighborRight = nullptr;
    }
    neighborLeft = nullptr;
    EnemyEntity->OnEnemyDeath();
    if (game::RagdollSpawner* spawner = RagdollSpawner.Get()) spawner->OnBreakJoint();
    EnableRagdoll();
}

void PureRagdoll::EnableRagdoll() {
    if (_animator) _animator->SetEnabled(false);
    if (engine::FixedJoint* joint = _fixedJoint.Get()) world().DestroyImmediate(*joint);
    // Limp for a moment, then the springs soften to hold a loose pose. Skipped if the level is gone.
    engine::Handle<PureRagdoll> self(this);
    DelayAction::Invoke(
        *this,
        [self] {
            PureRagdoll* ragdoll = self.Get();
            if (!ragdoll) return;
            for (const auto& handle : ragdoll->_configurableJoints) {
                engine::ConfigurableJoint* joint = handle.Get();
                if (!joint) continue;
                engine::JointDrive x = joint->angularXDrive();
                x.positionSpring = DeadSpring;
                joint->SetAngularXDrive(x);
                engine::JointDrive yz = joint->angularYZDrive();
                yz.positionSpring = DeadSpring;
                joint->SetAngularYZDrive(yz);
            }
        },
        DeadSpringDelay);
    // The standing pose does with few solver iterations; a limp body comes to rest only with the full count.
    for (const auto& body : _rigidbodies)
        if (body) body->SetSolverIterations(0);
    if (engine::Rigidbody* hip = _hipRigidbody.Get()) {
        hip->SetIsKinematic(false);
        hip->SetVelocity(engine::Vector3(0));
        hip->SetConstraints(engine::RigidbodyConstraints::None);
        const GameFlowManager* hub = GameFlowManager::instance.Get();
        const float up = hub && hub->isBig ? world().random.Range(ThrowUp, ThrowUpBig) : ThrowUp;
        hip->AddForce(engine::math::Up * up - engine::math::Forward * ThrowBack, engine::ForceMode::Impulse);
        isThrown = true;
        thrownFallSpeed = 0;
    }
    if (_skinnedMeshRenderer && _deadMat) _skinnedMeshRenderer->material = _deadMat;
    if (CameraController* camera = CameraController::instance.Get()) camera->Shake(0.2f, 0.2f, 5);
}

void PureRagdoll::SetStationary() {
    engine::Rigidbody* hip = _hipRigidbody.Get();
    if (!hip) return;
    hip->SetVelocity(engine::Vector3(0));
    hip->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    hip->SetIsKinematic(true);
}

void PureRagdoll::SetMovable() {
    if (engine::Rigidbody* hip = _hipRigidbody.Get()) hip->SetConstraints(engine::RigidbodyConstraints::None);
    isBodyHit = false;
}

bool PureRagdoll::MoverStands() const {
    const game::RagdollSpawner* spawner = RagdollSpawner.Get();
    const MovementSystem* mover = spawner ? spawner->movementSystem.Get() : nullptr;
    return !mover || !mover->shouldMove;
}

void PureRagdoll::MoveToInitialPosition() {
    const game::RagdollSpawner* spawner = RagdollSpawner.Get();
    MovementSystem* mover = spawner ? spawner->movementSystem.Get() : nullptr;
    if (mover && !mover->shouldMove && mover->shouldMarchForward) Trigger("LegForward");
    engine::Handle<MovementSystem> line(mover);
    engine::Handle<PureRagdoll> self(this);
    engine::TweenLocalMove(transform(), initialLocalPosition, WalkBackSpeed)
        .SetSpeedBased()
        .SetUpdate(true)
        .OnStart([line] {
            if (MovementSystem* moving = line.Get()) moving->PauseMove();
        })
        .OnComplete([line, self] {
            if (MovementSystem* moving = line.Get()) moving->ContinueMove();
            if (PureRagdoll* ragdoll = self.Get()) ragdoll->PlayIdle();
        });
    // A hip already in its place is left alone: a write would wake the whole line for nothing.
    engine::Rigidbody* hip = _hipRigidbody.Get();
    if (!hip || hip->transform().localPosition() == hipPlace) return;
    engine::TweenLocalMove(hip->transform(), hipPlace, WalkBackSpeed).SetSpeedBased().SetUpdate(true);
}

void PureRagdoll::SetNeighbor(PureRagdoll* _left, PureRagdoll* _right) {
    neighborLeft = _left;
    neighborRight = _right;
    if (_right)
        ConnectToNeighbor(*_right);
    else if (ragdollConnection)
        ragdollConnection->DisableConnection();
}

void PureRagdoll::ConnectToNeighbor(PureRagdoll& neighborRagdoll) {
    if (ragdollConnection) ragdollConnection->SetupNeighbor(neighborRagdoll._leftHandrb.Get());
}

void PureRagdoll::PlayWalkForward() {
    Trigger("LegForward");
}

void PureRagdoll::PlayIdle() {
    if (MoverStands()) Trigger("Idle");
}

void PureRagdoll::PlaySidewayWalk() {
    Trigger("LegSideway");
}

void PureRagdoll::Trigger(const char* name) {
    if (_animator) _animator->SetTrigger(name);
}

void PureRagdoll::FixedUpdate() {
    if (isThrown) TrackLanding();
    if (IsDead()) return;
    const bool restrained = isBodyHit || (ragdollConnection && ragdollConnection->isConnectionHit);
    engine::Rigidbody* hip = _hipRigidbody.Get();
    if (!restrained || !hip) return;
    const float distance = glm::length(transform().position() - initialGlobalPosition);
    if (distance >= RestrainReach) return;
    engine::Transform& hipTransform = hip->transform();
    engine::Vector3 local = hipTransform.localPosition();
    const float f = std::clamp(world().time.fixedDeltaTime() * RestrainRate, 0.0f, 1.0f);
    local.z += (RestrainedHipZ - local.z) * f;
    hipTransform.SetLocalPosition(local);
}

void PureRagdoll::TrackLanding() {
    const engine::Rigidbody* hip = _hipRigidbody.Get();
    if (!hip) return;
    const float fallSpeed = -hip->velocity().y;
    if (thrownFallSpeed >= LandingFallSpeed && fallSpeed < thrownFallSpeed * 0.5f) {
        isThrown = false;
        PlaySound(world(), SoundCue::RagdollLand);
    }
    thrownFallSpeed = fallSpeed;
}

void PureRagdoll::GetRigidbodies() {
    _rigidbodies.clear();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        _rigidbodies.emplace_back(body);
}

void PureRagdoll::GetColliders() {
    _colliders.clear();
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
        _colliders.emplace_back(collider);
}

void PureRagdoll::GetJoints() {
    _configurableJoints.clear();
    for (auto* joint : gameObject().GetComponentsInChildren<engine::ConfigurableJoint>(true))
        _configurableJoints.emplace_back(joint);
}

void PureRagdoll::EnableTrigger() {
    ToggleTrigger(true);
}

void PureRagdoll::ToggleTrigger(bool state) {
    for (std::size_t i = 1; i < _colliders.size(); ++i)
        if (engine::Collider* collider = _colliders[i].Get()) collider->SetIsTrigger(state);
}

void PureRagdoll::RemoveRagdoll() {
    if (engine::Rigidbody* hip = _hipRigidbody.Get()) world().DestroyImmediate(*hip);
    for (const auto& collider : _colliders)
        if (collider) world().DestroyImmediate(*collider);
    for (const auto& body : _rigidbodies)
        if (body) world().DestroyImmediate(*body);
    for (const auto& joint : _configurableJoints)
        if (joint) world().DestroyImmediate(*joint);
    _colliders.clear();
    _rigidbodies.clear();
    _configurableJoints.clear();
}

} // namespace game
