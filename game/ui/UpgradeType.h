#pragma once

namespace game {

/// What an offer of the upgrade shop sells; only FreeCoin changes how an offer behaves.
enum class UpgradeType { Strength = 0, Defense = 1, FreeCoin = 2 };

} // namespace game
