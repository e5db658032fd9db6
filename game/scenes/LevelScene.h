#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game {

class LevelEntity;
struct LevelFile;

/// Builds a level scene: the level root with its stages, each with its path, enemy lines, obstacles
/// and pickups under their managers.
void BuildLevelScene(engine::Scene& scene, const LevelFile& level);

/// One line on what a loaded level holds, for the console.
std::string DescribeLevel(const LevelEntity& level);

} // namespace game
