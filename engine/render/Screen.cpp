#include "engine/render/Screen.h"

#include "engine/core/World.h"

namespace engine {

Screen& Screen::Of(World& world) {
    if (auto* screen = world.GetSystem<Screen>()) return *screen;
    return world.AddSystem<Screen>();
}

} // namespace engine
