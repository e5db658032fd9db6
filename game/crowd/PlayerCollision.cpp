/*
 * Sorts the front unit's trigger contacts into enemies, pickups and obstacles. An enemy hit
 * travels in two steps: OnTriggerStay stores it in hitEnemy and sets hasHit, and FixedUpdate hands
 * it to the crowd once shouldCheckForEnemyCollision is true. The remembered enemy and obstacle
 * keep a lasting contact from counting at every physics step, until OnMoveComplete clears them.
 */
#include "game/crowd/PlayerCollision.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "game/audio/GameSounds.h"
#include "game/camera/CameraController.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/Utility.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerManager.h"
#include "game/enemies/EnemyEntity.h"
#include "game/enemies/MovementSystem.h"
#include "game/enemies/PickupEntity.h"
#include "game/enemies/PureRagdoll.h"
#include "game/enemies/RagdollSpawner.h"

#include <algorithm>

namespace game {

namespace {

/// The mover of a touched enemy or obstacle: two levels above the touched object.
MovementSystem* MoverAbove(const engine::GameObject& touched) {
    const engine::GameObject* holder = touched.parent();
    const engine::GameObject* moverObject = holder ? holder->parent() : nullptr;
    return moverObject ? moverObject->GetComponent<MovementSystem>() : nullptr;
}

} // namespace

void PlayerCollision::Start() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        _hubEvents += hub->OnPickupStrengthEvent.Add(this, &PlayerCollision::OnPickupStrength);
        _hubEvents += hub->OnReduceStrengthEvent.Add(this, &PlayerCollision::OnReduceStrength);
        _hubEvents += hub->OnMoveCompleteEvent.Add(this, &PlayerCollision::OnMoveComplete);
    }
}

void PlayerCollision::OnTriggerStay(engine::Collider& other) {
    if (GameManager::instance && GameManager::instance->isGameOver) return;
    const PlayerController* unit = _playerController.Get();
    // Only the living unit at index 0 reacts, so a whole crowd touching one enemy does not
    // register it once per unit.
    if (!unit || unit->index != 0 || unit->isDead) return;
    const GameFlowManager* hub = GameFlowManager::instance.Get();
    const bool big = hub && hub->isBig;
    engine::GameObject& touched = other.gameObject();

    if (touched.CompareTag("Enemy")) {
        EnemyEntity* enemy = touched.GetComponent<EnemyEntity>();
        if (!enemy) return;
        // A big crowd sets off the enemy line's chain kill instead. hasHit and hitEnemy stay
        // untouched here, so this contact hands no hit to the crowd.
        if (big) {
            if (PureRagdoll* ragdoll = enemy->pureRagdoll.Get())
                if (RagdollSpawner* line = ragdoll->RagdollSpawner.Get()) line->ChainKillEnemy();
        } else if (hitEnemy.Get() != enemy) {
            hasHit = true;
            if (CameraController* rig = CameraController::instance.Get()) rig->Shake(0.1f, 0.1f, 5);
            if (MovementSystem* mover = MoverAbove(touched)) mover->PauseMove();
            // A stronger enemy sounds higher: from 0.8 times the pitch at strength 0 to 1.8 at 100.
            PlaySound(world(), SoundCue::EnemyHit, 0.8f + std::clamp(enemy->strength(), 0, 100) / 100.0f);
            enemy->OnHitByPlayer();
            hitEnemy = enemy;
        }
    }
    if (touched.CompareTag("Pickup")) {
        if (PickupEntity* pickup = touched.GetComponent<PickupEntity>()) pickup->GetPickedUp();
        return;
    }
    // A big crowd passes through without a strike. Otherwise the same obstacle strikes once, until
    // another one replaces it in hitObstacle or the move completes.
    if (touched.CompareTag("Obstacle") && !big && hitObstacle.Get() != &touched) {
        if (hitParticle) hitParticle->Play();
        if (PlayerManager* crowd = PlayerManager::instance.Get()) crowd->OnHitObstacle();
        if (MovementSystem* mover = MoverAbove(touched)) mover->PauseMove();
        if (auto* haptics = world().FindService<engine::Haptics>())
            haptics->Impact(engine::HapticKind::Heavy);
        hitObstacle = &touched;
    }
}

void PlayerCollision::FixedUpdate() {
    PlayerManager* crowd = PlayerManager::instance.Get();
    // While the gate is closed hasHit stays set, so an early contact is delivered later and not
    // lost.
    if (!hasHit || !crowd || !crowd->shouldCheckForEnemyCollision) return;
    // Cleared before the handover, so each registered hit is passed on once; if the enemy has gone
    // by then, the hit is dropped.
    hasHit = false;
    if (EnemyEntity* enemy = hitEnemy.Get()) crowd->OnHitEnemy(*enemy);
}

void PlayerCollision::OnPickupStrength(int) {
    if (Utility* utility = Utility::instance.Get()) {
        // The slow motion ends after this call, when the utility may be gone, so the callback
        // holds a handle and not the raw pointer.
        engine::Handle<Utility> slowMo(utility);
        // Eases down to a fifth of normal speed over 0.3 real seconds, then jumps straight back to
        // normal.
        utility->SlowMo(0.2f, 0.3f, engine::Ease::Linear, [slowMo] {
            if (slowMo) slowMo->ResetTimeScale();
        });
    }
    RefreshBadge();
}

void PlayerCollision::OnReduceStrength() {
    RefreshBadge();
}

// Also discards a hit that was not yet handed over, and lets the same enemy or obstacle count
// again in the next move.
void PlayerCollision::OnMoveComplete() {
    hasHit = false;
    hitEnemy = nullptr;
    hitObstacle = nullptr;
}

void PlayerCollision::RefreshBadge() {
    if (PlayerController* unit = _playerController.Get())
        if (unit->EntityStrength) unit->EntityStrength->SetupColorAndScale();
}

} // namespace game
