/*
 * Keeps the crowd as a list of units parented to a fixed row of holders, and moves the holders
 * rather than the units. Start makes the holders before it registers for level events, because
 * Init places them and puts the first unit in slot 0. During a run each holder has its own path
 * tween; enemy and obstacle contacts slow those tweens through their time scale. Fights, idle
 * contacts and obstacle strikes all lose units through FrontPlayerDeath, which promotes the next
 * unit or raises the game over. OnReset destroys the units but leaves the holders for the next
 * level.
 */
#include "game/crowd/PlayerManager.h"

#include "engine/core/World.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "game/camera/CameraController.h"
#include "game/core/DelayAction.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Utility.h"
#include "game/crowd/PlayerController.h"
#include "game/enemies/EnemyEntity.h"

#include <string>

namespace game {

namespace {

void PlayFeedback(const engine::Handle<engine::FeedbackSet>& feedback) {
    if (feedback) feedback->PlayFeedbacks();
}

} // namespace

void PlayerManager::Awake() {
    if (!instance) instance = this;
}

void PlayerManager::Start() {
    SetupHolders();
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        _gameEvents += hub->OnPlayerPickupEvent.Add(this, &PlayerManager::OnPlayerPickup);
        _gameEvents += hub->OnGameOverEvent.Add(this, &PlayerManager::OnGameOver);
        _gameEvents += hub->OnEnemyDeathEvent.Add(this, &PlayerManager::OnEnemyDeath);
    }
    _gameEvents += LevelManager::OnResetEvent.Add(this, &PlayerManager::OnReset);
    _gameEvents += LevelManager::OnLevelLoadCompleteEvent.Add(this, &PlayerManager::Init);
}

void PlayerManager::SetupHolders() {
    for (int i = 0; i < maxCount; ++i)
        _playerHolders.emplace_back(&world().CreateGameObject("Holder_" + std::to_string(i), &transform()));
}

void PlayerManager::Init() {
    RepositionHolders();
    AddPlayer();
    SetFrontAsCameraTarget();
}

// Runs at each level load because a run leaves the holders elsewhere. With an offset of 2, slot 0
// stands at z 0 and slot 3 at z 6.
void PlayerManager::RepositionHolders() {
    for (std::size_t i = 0; i < _playerHolders.size(); ++i) {
        if (!_playerHolders[i]) continue;
        engine::Transform& holder = _playerHolders[i]->transform();
        holder.SetRotation(engine::math::Euler({0, 180, 0}));
        holder.SetPosition({0, 0, offset * static_cast<float>(i)});
    }
}

void PlayerManager::AddPlayer() {
    if (static_cast<int>(_playerControllers.size()) >= maxCount || !playerTemplate) return;
    // After the last unit died it stays listed while the count is 0: the crowd takes no more units.
    if (playerCount == 0 && !_playerControllers.empty()) return;
    // Slots are made once from maxCount, so raising maxCount later adds no room beyond them.
    if (playerCount >= static_cast<int>(_playerHolders.size())) return;
    engine::GameObject* holder = _playerHolders[static_cast<std::size_t>(playerCount)].Get();
    if (!holder) return;
    engine::GameObject& clone = world().Instantiate(*playerTemplate, &holder->transform());
    PlayerController* unit = clone.GetComponent<PlayerController>();
    if (!unit) {
        world().log.Error("The unit template carries no PlayerController");
        world().DestroyImmediate(clone);
        return;
    }
    // The clone starts on a later frame; until then it would draw in the template's white with a blank
    // badge.
    unit->PrepareLook();
    _playerControllers.emplace_back(unit);
    // playerCount serves as slot number and index until it is raised at the end; moving the
    // increment up would misplace the unit.
    unit->index = playerCount;
    if (playerCount == 0)
        unit->SetAsActivePlayer();
    else
        unit->SetAsInactivePlayer();
    clone.transform().SetLocalScale(engine::Vector3(0));
    engine::TweenScale(clone.transform(), 1, 0.15f).SetEase(engine::Ease::OutBack, 3);
    // This list keeps the unit after its death removes it from _playerControllers, so that OnReset
    // can still destroy it.
    _playerBuffer.emplace_back(unit);
    ++playerCount;
}

// Spreads the arrivals: an amount of 3 adds units after 0, 0.05 and 0.1 s. AddPlayer checks for
// room at each call, so units beyond the limit are dropped one by one.
void PlayerManager::OnPlayerPickup(int amount) {
    PlayFeedback(playerPickupFeedback);
    for (int i = 0; i < amount; ++i)
        DelayAction::Invoke(
            *this, [this] { AddPlayer(); }, static_cast<float>(i) * 0.05f);
}

// List order is the truth here: after the front is erased, the unit at position 1 has become
// position 0, takes that index and turns active. The local move to zero then brings it onto its
// new holder.
void PlayerManager::ReparentPlayerEntities() {
    for (std::size_t i = 0; i < _playerControllers.size(); ++i) {
        PlayerController* unit = _playerControllers[i].Get();
        if (!unit) continue;
        unit->index = static_cast<int>(i);
        if (i == 0)
            unit->SetAsActivePlayer();
        else
            unit->SetAsInactivePlayer();
        if (i < _playerHolders.size() && _playerHolders[i])
            unit->transform().SetParent(&_playerHolders[i]->transform(), true);
        engine::TweenLocalMove(unit->transform(), engine::Vector3(0), 0.15f);
    }
}

void PlayerManager::MoveStart(const std::vector<engine::Vector3>& points) {
    if (isMoving) return;
    isMoving = true;
    _moveTweenList.clear();
    GameFlowManager* hub = GameFlowManager::instance.Get();
    if (hub) hub->OnMoveStartEvent.Raise();
    const float speed = hub ? hub->moveSpeed : 5.0f;
    engine::PathSettings path;
    path.resolution = 10;
    path.lookAhead = 0.05f;
    const engine::Handle<PlayerManager> self(this);
    for (std::size_t i = 0; i < _playerHolders.size(); ++i) {
        engine::GameObject* holder = _playerHolders[i].Get();
        if (!holder) continue;
        // Speed-based, so the third argument is a speed and not a duration: at 5, a path 20 long
        // takes 4 s. Whichever holder finishes first ends the run for all of them.
        engine::Tween run = engine::TweenPath(holder->transform(), points, speed, path)
                                .SetSpeedBased()
                                .SetUpdate(engine::UpdateType::Fixed)
                                .OnComplete([self] {
                                    if (self) self->MoveStop();
                                });
        if (_moveCurve) run.SetEase(_moveCurve);
        _moveTweenList.push_back(run);
        // The count is tested as well as the list, since a dead last unit is still listed while
        // playerCount is 0.
        if (static_cast<int>(i) < playerCount && i < _playerControllers.size() && _playerControllers[i])
            _playerControllers[i]->OnMoveStart();
    }
}

// Later completions from other holders find isMoving false and return, so the event is raised once
// per run.
void PlayerManager::MoveStop() {
    if (!isMoving) return;
    isMoving = false;
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) hub->OnMoveCompleteEvent.Raise();
    // Must precede the settling tweens below: they target the same transforms and would be killed
    // too.
    KillAllMoveTween();
    for (std::size_t i = 0; i < _playerHolders.size(); ++i) {
        engine::GameObject* holder = _playerHolders[i].Get();
        if (!holder) continue;
        // Staggers the settling from front to back; slot 3 starts after 0.09 s.
        const float delay = static_cast<float>(i) * 0.03f;
        engine::TweenLocalRotate(holder->transform(), {0, 180, 0}, 0.3f)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutBack);
        engine::TweenLocalMoveX(holder->transform(), 0, 0.6f).SetDelay(delay).SetEase(engine::Ease::OutBack);
        if (static_cast<int>(i) < playerCount && i < _playerControllers.size() && _playerControllers[i])
            _playerControllers[i]->OnMoveStop();
    }
}

void PlayerManager::KillAllMoveTween() {
    engine::TweenService& tweens = engine::Tweens(world());
    for (const auto& holder : _playerHolders)
        if (holder) tweens.KillTarget(holder->transform());
}

// With three units the count drops to 2, the front is erased and the others move up. With one, the
// count drops to 0, the unit stays listed and the game over is raised; further calls return at the
// first test.
void PlayerManager::FrontPlayerDeath() {
    if (playerCount <= 0 || _playerControllers.empty()) return;
    --playerCount;
    const std::size_t n = _playerControllers.size();
    if (PlayerController* front = _playerControllers.front().Get()) {
        // Raised before the units are renumbered, so the index is still the slot the unit died in.
        OnUnitDeathEvent.Raise(front->index);
        front->Death();
    }
    if (n > 1) {
        _playerControllers.erase(_playerControllers.begin());
        ReparentPlayerEntities();
        SetFrontAsCameraTarget();
    } else if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        hub->OnGameOverEvent.Raise();
    }
}

void PlayerManager::SetFrontAsCameraTarget() {
    CameraController* rig = CameraController::instance.Get();
    if (!rig || _playerControllers.empty() || !_playerControllers.front()) return;
    rig->target = &_playerControllers.front()->gameObject();
}

// Stops the holders without going through MoveStop, so this handler raises no OnMoveCompleteEvent
// and leaves isMoving as it was until OnReset clears it.
void PlayerManager::OnGameOver() {
    if (Utility* utility = Utility::instance.Get()) utility->ResetTimeScale();
    PlayFeedback(bounceBackFeedback);
    KillAllMoveTween();
}

void PlayerManager::OnEnemyDeath() {
    if (Utility* utility = Utility::instance.Get()) utility->ResetTimeScale();
    PlayFeedback(enemyDeathFeedback);
}

void PlayerManager::OnReset() {
    for (const auto& unit : _playerBuffer)
        if (unit) world().Destroy(unit->gameObject());
    _playerBuffer.clear();
    _playerControllers.clear();
    _moveTweenList.clear();
    playerCount = 0;
    isMoving = false;
    shouldCheckForEnemyCollision = true;
    // Also ends a pending chain of obstacle deaths, whose next call tests this flag.
    hasHitObstacle = false;
}

void PlayerManager::OnHitEnemy(EnemyEntity& hitEnemy) {
    if (isMoving)
        StartRoutine(_DelayedCheck(&hitEnemy));
    else
        FrontPlayerDeath();
}

// Each brake holds its own copy of the tween handle, so it does not depend on _moveTweenList,
// which may be cleared while it runs. Finished path tweens are skipped.
void PlayerManager::Brake(float duration) {
    engine::TweenService& tweens = engine::Tweens(world());
    for (const engine::Tween& run : _moveTweenList) {
        if (!run.isActive()) continue;
        engine::Tween driven = run;
        _timeScaleTweenList.push_back(
            tweens.To<float>([driven] { return driven.timeScale(); },
                             [driven](float scale) mutable { driven.SetTimeScale(scale); }, 0, duration));
    }
}

engine::Routine PlayerManager::_DelayedCheck(engine::Handle<EnemyEntity> hitEnemy) {
    shouldCheckForEnemyCollision = false;
    Brake(0.25f);
    co_await engine::WaitForSeconds(0.1);
    // Front and enemy are looked up only after the wait, as either may have gone during it.
    PlayerController* front = _playerControllers.empty() ? nullptr : _playerControllers.front().Get();
    EnemyEntity* enemy = hitEnemy.Get();
    if (front && !front->isDead && enemy && front->EntityStrength) {
        EntityStrength& strength = *front->EntityStrength;
        const int enemyStrength = enemy->strength();
        GameFlowManager* hub = GameFlowManager::instance.Get();
        const int hubStrength = hub ? hub->currentStrength : 0;
        // The enemy's break test reads the hub: it must see the strength that fights, not what a tie
        // or an earlier fight left there, or a beaten enemy stays standing.
        if (hub) hub->currentStrength = strength.strength;
        // A unit of 12 against an enemy of 5 wins and keeps 7. Five against 5 also beats the enemy
        // but leaves 0, so the unit dies as well. Three against 8 loses, and the enemy stays at 5.
        if (enemy->ReduceStrength(strength.strength)) {
            const int left = strength.strength - enemyStrength;
            strength.strength = left;
            // Compared with the hub's value from before the fight, so beating an enemy of strength
            // 0 normally announces no loss.
            const bool lowered = hub && left < hubStrength;
            if (hub) hub->currentStrength = left;
            if (left != 0)
                strength.SetupColorAndScale();
            else
                FrontPlayerDeath();
            OnReleaseEnemy();
            // Last, so the badges it refreshes do not lift a tie's 0 before the unit has died of it.
            if (lowered) hub->OnReduceStrengthEvent.Raise();
        } else {
            // Puts back the value that was swapped in for the break test. This branch does not
            // release the brake.
            if (hub) hub->currentStrength = hubStrength;
            FrontPlayerDeath();
        }
    }
    // Reached even when front or enemy has vanished, so the gate reopens in those cases too. By
    // default it stays closed for 0.2 s in all.
    co_await engine::WaitForSeconds(delayBetweenCollision);
    shouldCheckForEnemyCollision = true;
}

// The brakes are killed before the scale is restored; a live one would pull it back toward 0.
void PlayerManager::OnReleaseEnemy() {
    for (engine::Tween& brake : _timeScaleTweenList)
        brake.Kill();
    _timeScaleTweenList.clear();
    for (engine::Tween& run : _moveTweenList)
        if (run.isActive()) run.SetTimeScale(1);
}

void PlayerManager::OnHitObstacle() {
    OnObstacleHitEvent.Raise();
    // Later strikes still raise the event above but start no second chain of deaths.
    if (hasHitObstacle) return;
    hasHitObstacle = true;
    Brake(0.05f);
    // Through the service like the later deaths: not inside the contact callback, a frame early.
    ScheduleObstacleDeath(0);
}

void PlayerManager::ScheduleObstacleDeath(float delay) {
    DelayAction::Invoke(
        *this,
        [this] {
            // Tested when the delay ends, not when it is scheduled, so a reset in between cancels
            // the death.
            if (hasHitObstacle) ObstacleDeath();
        },
        delay);
}

void PlayerManager::ObstacleDeath() {
    // A chain rather than one call per unit counted now: units that a pickup adds meanwhile die too,
    // and a unit lost in a fight meanwhile leaves no call over.
    FrontPlayerDeath();
    // Four units die at about 0, 0.15, 0.3 and 0.45 s; the last one brings the count to 0 and ends
    // the chain.
    if (playerCount > 0) ScheduleObstacleDeath(0.15f);
}

} // namespace game
