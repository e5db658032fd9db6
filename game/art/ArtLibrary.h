#pragma once

namespace engine {
class World;
}

namespace game {

/// Adds every picture, mesh and character model of the game to the world's render assets. Drawing needs
/// it; headless runs do without.
void InstallArt(engine::World& world);

} // namespace game
