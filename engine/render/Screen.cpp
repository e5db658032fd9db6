/*
 * Looks the screen up among the world's systems by its type.
 */
#include "engine/render/Screen.h"

#include "engine/core/World.h"

namespace engine {

Screen& Screen::Of(World& world) {
    return world.SystemOf<Screen>();
}

} // namespace engine
