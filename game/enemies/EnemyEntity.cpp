/*
 * Holds an enemy's side of a fight: its strength lives in the EntityStrength badge, and
 * ReduceStrength decides whether a blow breaks it. Breaking only sets off the ragdoll;
 * OnEnemyDeath separately marks the enemy dead, plays the effects and tells the hub. The game-over
 * handler added in Start is taken off at death or destruction, so beaten enemies do not celebrate
 * a lost game.
 */
#include "game/enemies/EnemyEntity.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/VibrationManager.h"
#include "game/enemies/PureRagdoll.h"
#include "game/entity/EmojiSystem.h"
#include "game/entity/EntityStrength.h"

namespace game {

namespace {

constexpr float HitBoxWidth = 2;
constexpr float CoinEffectLifetime = 2;
constexpr float HappyEmojiDelay = 0.3f;

} // namespace

// An enemy without a badge counts as strength 0.
int EnemyEntity::strength() const {
    return entityStrength ? entityStrength->strength : 0;
}

void EnemyEntity::SetStrength(int value) {
    if (entityStrength) entityStrength->strength = value;
}

void EnemyEntity::Start() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get())
        hub->OnGameOverEvent.Add(this, &EnemyEntity::OnGameOver);
    if (entityStrength) entityStrength->SetupColorAndScale();
}

void EnemyEntity::OnDestroy() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get())
        hub->OnGameOverEvent.Remove(this, &EnemyEntity::OnGameOver);
}

void EnemyEntity::Init() {
    if (entityStrength) entityStrength->InitializeForEnemy();
    if (_emojiSystem) _emojiSystem->gameObject().SetActive(true);
}

// Ignored once the enemy is dead or the game is over. The box gets a 2 by 2 footprint and keeps
// its height.
void EnemyEntity::OnHitByPlayer() {
    if (isDead || (GameManager::instance && GameManager::instance->isGameOver)) return;
    if (pureRagdoll) pureRagdoll->OnHit();
    if (engine::BoxCollider* box = _collider.Get()) {
        const engine::Vector3 size = box->size();
        box->SetSize({HitBoxWidth, size.y, HitBoxWidth});
    }
}

// Strength 5 hit by 5 breaks and returns true with the badge still at 5; 8 hit by 3 drops to 5 and
// returns false. Without a badge the answer is false, which the crowd treats as its own loss. The
// 64-bit difference keeps the comparison from overflowing.
bool EnemyEntity::ReduceStrength(int amount) {
    if (!entityStrength) return false;
    if (static_cast<int64_t>(entityStrength->strength) - amount <= 0) {
        if (pureRagdoll) pureRagdoll->OnBreakForceHit();
        return true;
    }
    entityStrength->strength -= amount;
    entityStrength->SetupColorAndScale();
    return false;
}

void EnemyEntity::OnEnemyDeath() {
    gameObject().tag = "Untagged";
    if (_collider) _collider->SetEnabled(false);
    // Set before the hub event below, so its handlers already see a dead enemy.
    isDead = true;
    // Detached so that whatever later happens to the former parent no longer carries the body
    // along.
    transform().SetParent(nullptr);
    if (_deadParticle) _deadParticle->Play();
    if (entityStrength) entityStrength->OnDeath();
    if (_coinParticle) {
        engine::GameObject& coins =
            world().Instantiate(*_coinParticle, transform().position(), engine::Quaternion(1, 0, 0, 0));
        if (auto* effect = coins.GetComponent<engine::ParticleSystem>()) effect->Play();
        // The coins are a separate object, so they need their own timed removal, after 2 s.
        world().Destroy(coins, CoinEffectLifetime);
    }
    if (_dropShadow) _dropShadow->SetActive(false);
    if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->PlayHapticMedium();
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        hub->OnEnemyDeathEvent.Raise();
        hub->OnGameOverEvent.Remove(this, &EnemyEntity::OnGameOver);
    }
}

void EnemyEntity::OnEnemyWin() {
    if (_headButtParticle) _headButtParticle->Play();
}

void EnemyEntity::OnGameOver() {
    if (_emojiSystem) _emojiSystem->ShowEmoji(true, HappyEmojiDelay);
}

} // namespace game
