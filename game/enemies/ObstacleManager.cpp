#include "game/enemies/ObstacleManager.h"

#include "game/enemies/MovementSystem.h"

namespace game {

void ObstacleManager::Init() {
    _movementSystems = MovementSystem::InitBelow(gameObject());
}

} // namespace game
