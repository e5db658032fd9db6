#pragma once

namespace engine {
class World;
}

namespace game {

/// Name of the scene at build index 0, which holds the managers, the crowd, the camera and the screens.
inline constexpr const char* MainSceneName = "Main";

/// Registers the game's scenes with the world's scene manager, the main scene first.
void RegisterScenes(engine::World& world);

} // namespace game
