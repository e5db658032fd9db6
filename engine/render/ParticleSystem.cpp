#include "engine/render/ParticleSystem.h"

#include "engine/core/World.h"

namespace engine {

void ParticleSystem::Play() {
    _playing = true;
    _playTime = world().time.time();
    ++_playCount;
}

void ParticleSystem::Stop() {
    _playing = false;
}

bool ParticleSystem::isEmitting() const {
    return _playing && (loop || world().time.time() - _playTime < duration);
}

} // namespace engine
