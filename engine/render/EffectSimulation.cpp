/*
 * Keeps the moving state of particle systems and trails apart from the components themselves, in
 * maps keyed by component address. Add and Remove maintain the lists of what to step; LateFrame
 * drops the state of dead owners, then advances each visible effect, and particlesOf and pointsOf
 * hand the result out for reading. Because an address can be reused, each state also holds a
 * handle to its owner, which is checked before the state is used.
 */
#include "engine/render/EffectSimulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/HandleList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

/// The state kept for `owner`, made on its first step; one left by a dead owner at the same address is
/// started afresh.
template <typename State, typename T> State& StateOf(std::map<const T*, State>& states, T& owner) {
    State& state = states[&owner];
    // A newly made entry has an empty handle, so it takes this branch as well as one left by a
    // dead owner.
    if (state.owner.Get() != &owner) {
        state = State();
        state.owner = Handle<T>(&owner);
    }
    return state;
}

// Looks up without inserting, so reading never creates state; an unknown or dead owner gets the
// shared empty list. The reference shows live data, which the next LateFrame changes.
template <typename State, typename T, typename Items>
const Items& Read(const std::map<const T*, State>& states, const T& owner, Items State::*items) {
    static const Items none;
    const auto found = states.find(&owner);
    return found != states.end() && found->second.owner.Get() == &owner ? found->second.*items : none;
}

} // namespace

EffectSimulation& EffectSimulation::Of(World& world) {
    return world.SystemOf<EffectSimulation>();
}

void EffectSimulation::Add(ParticleSystem& system) {
    AddOnce(_systems, system);
}

// Takes the system off the stepping list only; its entry in _particleStates stays until the owner
// dies.
void EffectSimulation::Remove(ParticleSystem& system) {
    RemoveWithDead(_systems, system);
}

void EffectSimulation::Add(TrailRenderer& trail) {
    AddOnce(_trails, trail);
}

void EffectSimulation::Remove(TrailRenderer& trail) {
    RemoveWithDead(_trails, trail);
}

void EffectSimulation::LateFrame(World& world) {
    // Has to run first: the loop that clears hidden systems follows state.owner without a null
    // check.
    std::erase_if(_particleStates, [](const auto& entry) { return !entry.second.owner; });
    std::erase_if(_trailStates, [](const auto& entry) { return !entry.second.owner; });
    const float deltaTime = world.time.deltaTime();
    for (const Handle<ParticleSystem>& handle : _systems)
        if (ParticleSystem* system = handle.Get(); system && system->isVisible())
            Step(*system, StateOf(_particleStates, *system), deltaTime);
    // A hidden system's particles vanish with it; a stopped one lets its particles live out.
    for (auto& [key, state] : _particleStates)
        if (!state.owner->isVisible()) state.particles.clear();
    const double now = world.time.time();
    for (const Handle<TrailRenderer>& handle : _trails)
        if (TrailRenderer* trail = handle.Get(); trail && trail->isVisible())
            Step(*trail, StateOf(_trailStates, *trail), now);
}

void EffectSimulation::Step(ParticleSystem& system, ParticleState& state, float deltaTime) {
    const Matrix4 model = system.transform().localToWorldMatrix();
    const Vector3 origin(model[3]);
    const Vector3 up = glm::normalize(Vector3(model[1]));
    const Vector3 right = glm::normalize(Vector3(model[0]));
    const Vector3 forward = glm::normalize(Vector3(model[2]));
    std::uniform_real_distribution<float> unit(0, 1);
    const auto emit = [&] {
        const float angle = unit(_random) * glm::two_pi<float>();
        // The square root spreads the starts evenly over the disc: a quarter of them fall within
        // half the radius, which holds a quarter of the area. Without it they would crowd the
        // centre.
        const float radius = std::sqrt(unit(_random)) * system.shapeRadius;
        // A direction in a cone around up: spread 1 reaches down to straight below.
        const float tilt = system.spread * glm::pi<float>() * unit(_random);
        const Vector3 flat = right * std::cos(angle) + forward * std::sin(angle);
        const Vector3 direction = up * std::cos(tilt) + flat * std::sin(tilt);
        const float speed = system.startSpeed * (0.6f + 0.4f * unit(_random));
        state.particles.push_back(
            {origin + flat * radius, direction * speed, 0, system.lifetime * (0.7f + 0.3f * unit(_random)),
             system.startSize * (0.7f + 0.3f * unit(_random)), unit(_random) * 6.28f, system.startColor});
    };
    // Compares counts, so several plays between two steps give one burst, and a play made before
    // the first step is still noticed.
    if (system.playCount() != state.seenPlays) {
        state.seenPlays = system.playCount();
        for (int i = 0; i < system.burstCount; ++i)
            emit();
    }
    if (system.isEmitting() && system.rateOverTime > 0) {
        // Carries the fraction over, so the rate holds at any frame rate: 30 per second at 0.02 s
        // adds 0.6, then reaches 1.2, which emits one particle and leaves 0.2.
        state.emitDebt += deltaTime * system.rateOverTime;
        for (; state.emitDebt >= 1; state.emitDebt -= 1)
            emit();
    }
    // Particles emitted above are moved in this same step, by the whole deltaTime.
    for (Particle& particle : state.particles) {
        particle.age += deltaTime;
        // Gravity pulls along the world's y whatever the system's rotation. Velocity changes
        // before position, so the move already uses the new speed.
        particle.velocity.y -= system.gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
        // spin counts turns per second: 0.5 is half a turn each second.
        particle.angle += system.spin * glm::two_pi<float>() * deltaTime;
    }
    std::erase_if(state.particles,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void EffectSimulation::Step(TrailRenderer& trail, TrailState& state, double now) {
    const Vector3 position = trail.transform().position();
    // Points are appended in time order and erased without reordering, which keeps the oldest
    // first. Ageing runs before laying, so an emitting trail at rest whose last point expires gets
    // a new one at once.
    std::erase_if(state.points, [&](const TrailPoint& point) { return now - point.time > trail.time; });
    // Distance is measured from the last laid point, not from the last frame, so slow movement
    // adds up: at 0.03 a frame, every second frame lays a point.
    if (trail.emitting &&
        (state.points.empty() || glm::length(state.points.back().position - position) > 0.05f))
        state.points.push_back({position, now});
}

const std::vector<EffectSimulation::Particle>&
EffectSimulation::particlesOf(const ParticleSystem& system) const {
    return Read(_particleStates, system, &ParticleState::particles);
}

const std::vector<EffectSimulation::TrailPoint>&
EffectSimulation::pointsOf(const TrailRenderer& trail) const {
    return Read(_trailStates, trail, &TrailState::points);
}

} // namespace engine
