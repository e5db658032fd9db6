#include "game/enemies/PickupManager.h"

#include "game/enemies/MovementSystem.h"

namespace game {

void PickupManager::Init() {
    _movementSystems = MovementSystem::InitBelow(gameObject());
}

} // namespace game
