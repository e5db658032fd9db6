#pragma once

#include <string>

namespace game {

/// One entry of the level list: a level scene and its position in the build's scene list.
struct LevelData {
    /// Name of the level's scene, used to load and unload it.
    std::string name;
    /// Position of that scene in the build's scene list.
    int levelIndex = 0;
};

} // namespace game
