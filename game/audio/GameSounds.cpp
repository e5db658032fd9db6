/*
 * Turns each cue's recipe into a rendered buffer at construction, then plays those buffers by cue
 * index, with a per-cue wait between plays.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/Synth.h"
#include "engine/core/World.h"
#include "game/audio/SoundBank.h"

namespace game {

GameSounds::GameSounds(engine::AudioMixer& mixer, const engine::Time& time) : _mixer(mixer), _time(time) {
    for (std::size_t index = 0; index < SoundCueCount; ++index) {
        const SoundRecipe recipe = SoundBank::Recipe(static_cast<SoundCue>(index));
        engine::SoundBuffer buffer =
            recipe.loopSeconds > 0
                ? engine::Synth::RenderLoop(recipe.layers, recipe.loopSeconds, mixer.sampleRate())
                : engine::Synth::Render(recipe.layers, mixer.sampleRate());
        _sounds[index] = mixer.AddSound(std::move(buffer), recipe.settings);
        _minIntervals[index] = recipe.minInterval;
        // A billion seconds in the past, so a cue's first play passes the interval check.
        _lastPlayed[index] = -1e9;
    }
}

void GameSounds::Play(SoundCue cue, float pitch) {
    const auto index = static_cast<std::size_t>(cue);
    const double now = _time.realtimeSinceStartup();
    // A refused play leaves the stored time alone, so steady requests still get through: with an
    // interval of 0.05, calls at 0, 0.03 and 0.06 sound the first and third.
    if (now - _lastPlayed[index] < _minIntervals[index]) return;
    _lastPlayed[index] = now;
    _mixer.Play(_sounds[index], pitch);
}

void GameSounds::StartMusic() {
    _mixer.PlayLoop(SoundOf(SoundCue::Music));
}

void PlaySound(engine::World& world, SoundCue cue, float pitch) {
    if (GameSounds* sounds = world.FindService<GameSounds>()) sounds->Play(cue, pitch);
}

} // namespace game
