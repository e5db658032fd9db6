#pragma once

#include <cstddef>

namespace game {

/// The game's sounds, one per moment that makes one.
enum class SoundCue {
    ButtonTap,
    PathBend,
    RunStart,
    EnemyHit,
    EnemyBreak,
    RagdollLand,
    UnitDeath,
    ObstacleHit,
    PickupUnits,
    PickupStrength,
    BigModeStart,
    BigModeEnd,
    Coin,
    CountUp,
    MultiplierNeedle,
    Claim,
    Purchase,
    PurchaseRefused,
    LevelComplete,
    GameOver,
    Music,
};

inline constexpr std::size_t SoundCueCount = static_cast<std::size_t>(SoundCue::Music) + 1;

} // namespace game
