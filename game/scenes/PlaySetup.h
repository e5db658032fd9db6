#pragma once

#include <memory>

namespace engine {
class Scene;
}

namespace game {

class GameData;
class InputManager;
class PlayerManager;

/// What the main scene's play objects are, for wiring them to others (the trace).
struct PlayObjects {
    InputManager* input = nullptr;
    PlayerManager* crowd = nullptr;
};

/// Builds the main scene's play objects: the pointer input hub with its detector and cursor, the camera
/// rig (rig, pivot, main camera) with its menu pose, and the crowd with its unit template and feedback sets.
PlayObjects BuildPlayObjects(engine::Scene& scene, const std::shared_ptr<const GameData>& data);

} // namespace game
