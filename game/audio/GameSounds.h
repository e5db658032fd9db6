#pragma once

#include "engine/audio/AudioMixer.h"
#include "game/audio/SoundCue.h"

#include <array>

namespace engine {
class Time;
class World;
} // namespace engine

namespace game {

/// The game's sounds in the mixer: every recipe of the sound bank made into a buffer once, at set-up, and
/// played by cue. A world service.
class GameSounds {
public:
    GameSounds(engine::AudioMixer& mixer, const engine::Time& time);

    /// Plays the cue's sound, unless it sounded less than its recipe's interval ago (real time); `pitch`
    /// scales its playback rate.
    void Play(SoundCue cue, float pitch = 1);
    /// Starts the music loop; it goes on where it is when already playing.
    void StartMusic();
    engine::AudioMixer& mixer() { return _mixer; }
    engine::SoundId SoundOf(SoundCue cue) const { return _sounds[static_cast<std::size_t>(cue)]; }

private:
    engine::AudioMixer& _mixer;
    const engine::Time& _time;
    std::array<engine::SoundId, SoundCueCount> _sounds;
    std::array<float, SoundCueCount> _minIntervals{};
    std::array<double, SoundCueCount> _lastPlayed{};
};

/// Plays the cue through the world's game sounds, when it has them.
void PlaySound(engine::World& world, SoundCue cue, float pitch = 1);

} // namespace game
