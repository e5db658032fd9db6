/*
 * Keeps an effect's play state and registers it with the world's EffectSimulation while enabled.
 * Emission is worked out from game time when asked, so a play that reaches its duration ends
 * without a Stop.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/World.h"
#include "engine/render/EffectSimulation.h"

namespace engine {

void ParticleSystem::Play() {
    _playing = true;
    _playTime = world().time.time();
    ++_playCount;
}

void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    EffectSimulation::Of(world()).Add(*this);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    EffectSimulation::Of(world()).Remove(*this);
}

bool ParticleSystem::isEmitting() const {
    return _playing && (loop || world().time.time() - _playTime < duration);
}

} // namespace engine
