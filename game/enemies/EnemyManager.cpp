#include "game/enemies/EnemyManager.h"

#include "engine/core/GameObject.h"
#include "game/enemies/RagdollSpawner.h"

namespace game {

void EnemyManager::Init() {
    _ragdollSpawners.clear();
    for (RagdollSpawner* spawner : gameObject().GetComponentsInChildren<RagdollSpawner>())
        _ragdollSpawners.emplace_back(spawner);
    // A copy: a line's start may reach back into the stage.
    const auto spawners = _ragdollSpawners;
    for (const auto& spawner : spawners)
        if (spawner) spawner->Init();
}

} // namespace game
