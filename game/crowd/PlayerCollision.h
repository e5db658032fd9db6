#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyEntity;
class PlayerController;

/// A unit's contacts: while the front unit's trigger touches something it registers enemies, collects
/// pickups and strikes obstacles, and hands a registered enemy to the crowd manager once its gate is open.
class PlayerCollision : public engine::Component {
public:
    engine::Handle<PlayerController> _playerController;
    /// Plays when the unit strikes an obstacle.
    engine::Handle<engine::ParticleSystem> hitParticle;
    /// An enemy contact waits to be handed over.
    bool hasHit = false;
    /// The last enemy this unit registered.
    engine::Handle<EnemyEntity> hitEnemy;
    /// The last obstacle this unit struck.
    engine::Handle<engine::GameObject> hitObstacle;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    engine::Connections _hubEvents;
    void OnPickupStrength(int add);
    void OnReduceStrength();
    void OnMoveComplete();
    void RefreshBadge();
};

} // namespace game
