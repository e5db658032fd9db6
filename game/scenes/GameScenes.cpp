#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"

namespace game {

void RegisterScenes(engine::World& world) {
    world.scenes().Register(MainSceneName, [](engine::Scene&) {});
}

} // namespace game
