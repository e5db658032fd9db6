#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <map>
#include <random>
#include <vector>

namespace engine {

class ParticleSystem;
class TrailRenderer;
class World;

/// Moves the world's particles and lays and ages its trails, once per frame after the per-frame tweens,
/// on game time: a frame moves them by its time whether it is drawn once, twice or not at all, and the
/// drawing pass only reads them. Effects in world space; only shown ones move (one below a part of the
/// world the registry hides waits), and the particles of an effect that stops being shown vanish with
/// it. They never touch the game's random source.
class EffectSimulation : public WorldSystem {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        float angle;
        Color color;
    };
    /// A point of a trail and the game time it was laid.
    struct TrailPoint {
        Vector3 position;
        double time;
    };

    /// After the per-frame tweens, so effects follow where this frame's tweens put their objects.
    static constexpr int Order = 100;

    EffectSimulation() : WorldSystem(Order) {}

    /// The world's simulation, added on first use.
    static EffectSimulation& Of(World& world);

    /// Enabled effects are stepped in the order they were enabled; a disabled one keeps its state.
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);

    void LateFrame(World& world) override;

    /// Live particles of `system` (none before its first step).
    const std::vector<Particle>& particlesOf(const ParticleSystem& system) const;
    /// Points of `trail`, oldest first (none before its first step).
    const std::vector<TrailPoint>& pointsOf(const TrailRenderer& trail) const;

private:
    struct ParticleState {
        Handle<ParticleSystem> owner;
        int seenPlays = 0;
        float emitDebt = 0;
        std::vector<Particle> particles;
    };
    struct TrailState {
        Handle<TrailRenderer> owner;
        std::vector<TrailPoint> points;
    };

    void Step(ParticleSystem& system, ParticleState& state, float deltaTime);
    static void Step(TrailRenderer& trail, TrailState& state, double now);

    std::vector<Handle<ParticleSystem>> _systems;
    std::vector<Handle<TrailRenderer>> _trails;
    std::map<const ParticleSystem*, ParticleState> _particleStates;
    std::map<const TrailRenderer*, TrailState> _trailStates;
    std::minstd_rand _random{12345};
};

} // namespace engine
