#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"

#include <memory>

namespace engine {
class ParticleSystem;
}

namespace game {

class EmojiSystem;
class EntityStrength;
class PureRagdoll;

/// The game side of one enemy: its strength badge and emoji, effects, shadow and the box that units
/// touch; the entry points by which the crowd touches it, weakens it and kills it.
class EnemyEntity : public engine::Component {
public:
    /// The badge; its strength is the enemy's.
    engine::Handle<game::EntityStrength> entityStrength;
    engine::Handle<PureRagdoll> pureRagdoll;
    bool isDead = false;
    engine::Handle<engine::ParticleSystem> _headButtParticle;
    engine::Handle<engine::ParticleSystem> _deadParticle;
    /// Cloned at the enemy's position at death.
    std::shared_ptr<const engine::Prefab> _coinParticle;
    engine::Handle<engine::GameObject> _dropShadow;
    engine::Handle<engine::BoxCollider> _collider;
    engine::Handle<EmojiSystem> _emojiSystem;

    /// The enemy's strength (0 without a badge).
    int strength() const;
    /// Sets the badge's strength (the line builder gives each enemy its own).
    void SetStrength(int value);

    /// The stage became active: the badge pops in and the emoji shows.
    void Init();
    /// The front unit touched this enemy.
    void OnHitByPlayer();
    /// The clash with a front unit of strength `amount`: true when it reaches the enemy's strength (which
    /// is then left as it is), else the enemy's strength goes down by `amount`.
    bool ReduceStrength(int amount);
    /// The enemy broke out of the line; once per enemy.
    void OnEnemyDeath();
    /// The enemy held against a strong enough front unit that the hub's strength test failed.
    void OnEnemyWin();

    void Start() override;

private:
    engine::Connection _onGameOver;
    void OnGameOver();
};

} // namespace game
