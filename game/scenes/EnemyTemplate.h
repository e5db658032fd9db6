#pragma once

#include "engine/core/Prefab.h"

#include <memory>

namespace game {

/// The enemy: a ragdoll of 11 bodies (hip, chest, head, upper arms, hands, thighs, shins) on spring
/// joints, its hip kinematic and its chest fixed to it while it stands, the right hand's link to the
/// neighbour, the box that units touch (tagged "Enemy"), a badge, an emoji bubble, effects and a shadow.
std::shared_ptr<const engine::Prefab> MakeEnemyTemplate();

} // namespace game
