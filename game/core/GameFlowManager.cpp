/*
 * Keeps the running level's strength, coin count and big-mode flag in step with the game events.
 * Awake and Start subscribe the handlers, which change those fields directly. Strength starts from
 * the base value in GameData, and a level reset copies that value again and empties the coin
 * count. GameManager and its data must exist before Awake, which reads them.
 */
#include "game/core/GameFlowManager.h"

#include "engine/core/Routine.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Utility.h"

#include <algorithm>

namespace game {

bool GameFlowManager::HasEnoughStrenght(float _strength) const {
    return static_cast<float>(currentStrength) >= _strength;
}

void GameFlowManager::Awake() {
    if (!instance) instance = this;
    // Added first, so every other listener of these events reads the updated play state.
    _ownEvents += OnPickupStrengthEvent.Add(this, &GameFlowManager::OnPickupStrength);
    _ownEvents += OnStrengthUpgradeEvent.Add(this, &GameFlowManager::OnStrengthUpgrade);
    _ownEvents += OnEnemyDeathEvent.Add(this, &GameFlowManager::OnEnemyDeath);
    _ownEvents += OnGetBigEvent.Add(this, &GameFlowManager::OnGetBig);
    _ownEvents += OnGetNormalEvent.Add(this, &GameFlowManager::OnGetNormal);
    currentStrength = GameManager::GetGameData().currentStrength;
    _ownEvents += LevelManager::OnResetEvent.Add(this, &GameFlowManager::OnReset);
}

void GameFlowManager::Start() {
    _ownEvents += OnGameOverEvent.Add(this, &GameFlowManager::OnGameOver);
}

void GameFlowManager::OnPickupStrength(int add) {
    // The sum is taken in 64 bits, so a large pickup cannot overflow before the clamp: 95 plus 10
    // gives 100.
    currentStrength = static_cast<int>(std::clamp<int64_t>(int64_t(currentStrength) + add, 0, 100));
}

void GameFlowManager::OnStrengthUpgrade() {
    // Takes the stored base as it stands, replacing whatever strength was gained or lost since the
    // level began.
    currentStrength = GameManager::GetGameData().currentStrength;
}

void GameFlowManager::OnEnemyDeath() {
    collectedCoin += GameManager::GetGameData().coinAddAmount;
}

void GameFlowManager::OnGetBig() {
    isBig = true;
}

void GameFlowManager::OnGetNormal() {
    isBig = false;
}

void GameFlowManager::OnReset() {
    collectedCoin = 0;
    currentStrength = GameManager::GetGameData().currentStrength;
}

void GameFlowManager::OnGameOver() {
    // Set before the routine starts, so the flag already holds during its 0.7 second wait.
    if (GameManager::instance) GameManager::instance->isGameOver = true;
    StartRoutine(_OnGameOver());
}

engine::Routine GameFlowManager::_OnGameOver() {
    co_await engine::WaitForSecondsRealtime(0.7);
    if (Utility::instance) Utility::instance->SlowMo(0.1f, 3, engine::Ease::OutQuad, nullptr);
}

} // namespace game
