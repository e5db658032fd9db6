#pragma once

#include "engine/core/Prefab.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

class GameData;

/// The unit template: a kinematic body with its contact capsule and landing box, the unit's controller,
/// animation front and animator, its strength badge, emoji bubble, shadow and effects.
std::shared_ptr<const engine::Prefab> MakePlayerTemplate(const std::shared_ptr<const GameData>& data,
                                                         const std::shared_ptr<engine::Material>& material);

} // namespace game
