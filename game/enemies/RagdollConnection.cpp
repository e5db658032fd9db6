#include "game/enemies/RagdollConnection.h"

#include "engine/core/World.h"
#include "game/enemies/EnemyEntity.h"
#include "game/enemies/PureRagdoll.h"
#include "game/enemies/RagdollSpawner.h"

#include <limits>

namespace game {

namespace {

int StrengthOf(const PureRagdoll& ragdoll) {
    const EnemyEntity* entity = ragdoll.EnemyEntity.Get();
    return entity ? entity->strength() : 0;
}

} // namespace

void RagdollConnection::Start() {
    constexpr float unbreakable = std::numeric_limits<float>::infinity();
    if (myJoint) myJoint->SetBreakForce(unbreakable);
    if (neightborJoint) neightborJoint->SetBreakForce(unbreakable);
}

void RagdollConnection::SetupNeighbor(engine::Rigidbody* neighborRigibody) {
    if (neightborJoint) neightborJoint->SetConnectedBody(neighborRigibody);
}

void RagdollConnection::DisableConnection() {
    isConnectionHit = false;
    if (engine::FixedJoint* joint = neightborJoint.Get()) world().DestroyImmediate(*joint);
}

bool RagdollConnection::IsBreakForceHit() const {
    return currentForce > breakForce;
}

void RagdollConnection::OnConnectionHit() {
    PureRagdoll* owner = _pureRagdoll.Get();
    if (!owner || !owner->EnemyEntity || owner->EnemyEntity->isDead || !owner->shouldCareAboutCollision ||
        owner->isBodyHit)
        return;
    isConnectionHit = true;
    engine::Handle<RagdollConnection> self(this);
    OnBreakForceHit = [self] {
        if (RagdollConnection* link = self.Get())
            if (PureRagdoll* weakest = link->GetWeakestEnemy()) weakest->OnBreakForceHit();
    };
    if (RagdollSpawner* spawner = owner->RagdollSpawner.Get()) spawner->OnFirstHit();
}

PureRagdoll* RagdollConnection::GetWeakestEnemy() const {
    PureRagdoll* owner = _pureRagdoll.Get();
    if (!owner) return nullptr;
    PureRagdoll* right = owner->neighborRight.Get();
    if (right && StrengthOf(*right) < StrengthOf(*owner)) return right;
    return owner;
}

} // namespace game
