#pragma once

namespace engine {
class ParticleSystem;
}

namespace game {

/// The looks of the game's particle effects.
enum class EffectLook {
    /// Puffs kicked up behind running feet (emitted while playing).
    Dust,
    /// Stars circling over a dazed head.
    Dizzy,
    /// A pop of bright bits (deaths, pickups, head-butts).
    Burst,
    /// Sparkles rising around a unit (upgrades, big mode).
    Sparkle,
    /// Gold coins thrown up where an enemy falls.
    Coins,
};

/// Sets an effect's particles to `look`, keeping when and how long it plays.
void DressEffect(engine::ParticleSystem& effect, EffectLook look);

} // namespace game
