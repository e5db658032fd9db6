#pragma once

#include "engine/audio/SoundBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// The two groups of sounds a player can switch off apart.
enum class AudioBus { Effects, Music };

/// How a sound plays.
struct SoundSettings {
    float gain = 1;
    /// Copies of the sound that may sound at once; a new one past this drops the oldest.
    int maxCopies = 4;
    /// Plays at the game's time scale (slow motion lowers it and draws it out) instead of real time.
    bool followsTimeScale = false;
    AudioBus bus = AudioBus::Effects;
    /// While it plays the music bus is turned down, so a jingle stands out.
    bool ducksMusic = false;
};

/// A sound added to the mixer; the default one is no sound.
struct SoundId {
    int index = -1;
    bool IsValid() const { return index >= 0; }
    bool operator==(const SoundId&) const = default;
};

/// Mixes the playing sounds into one mono stream: each voice at its gain and pitch, the music bus ducked
/// under jingles, a master limiter that keeps every sample within full scale. Sounds are added at start-up;
/// Play and Mix only touch memory made then, so a frame never waits on them. Main thread only.
class AudioMixer {
public:
    static constexpr int DefaultSampleRate = 44100;
    /// Voices sounding at once; a new voice past this drops the oldest.
    static constexpr std::size_t MaxVoices = 32;
    /// The loudest sample the mix lets through.
    static constexpr float Ceiling = 0.98f;
    /// The music's gain while a jingle plays.
    static constexpr float DuckedMusicGain = 0.25f;

    explicit AudioMixer(int sampleRate = DefaultSampleRate);

    int sampleRate() const { return _sampleRate; }
    /// Takes the buffer over (resampled to the mixer's rate when it was made at another).
    SoundId AddSound(SoundBuffer sound, SoundSettings settings);
    /// Starts a copy of the sound; `pitch` scales its playback rate, `gain` its level. An invalid id plays
    /// nothing.
    void Play(SoundId sound, float pitch = 1, float gain = 1);
    /// Plays the sound over and over until Stop; a loop already playing goes on where it is.
    void PlayLoop(SoundId sound);
    /// Stops every copy of the sound at once.
    void Stop(SoundId sound);
    void StopAll();
    /// A switched-off bus is silent and starts nothing; loops on it go on silently, so switching it back
    /// on resumes the music where it would have been.
    void SetBusEnabled(AudioBus bus, bool enabled);
    bool busEnabled(AudioBus bus) const { return _busEnabled[static_cast<int>(bus)]; }
    /// The game's time scale, for sounds that follow it; negative values are taken as 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    /// Writes the next `frames` samples of the mix to `out`, each within -Ceiling..Ceiling.
    void Mix(float* out, std::size_t frames);

    std::size_t voiceCount() const { return _voices.size(); }
    /// Copies of the sound playing now.
    int CopiesOf(SoundId sound) const;

private:
    struct Sound {
        SoundBuffer buffer;
        SoundSettings settings;
    };
    struct Voice {
        int sound;
        double position = 0;
        float pitch = 1;
        float gain = 1;
        bool loops = false;
        uint64_t serial = 0;
    };

    void Start(Voice voice);
    /// Adds the voice's next samples to `out`; false once it has played to its end.
    bool Render(Voice& voice, float gain, float* out, std::size_t frames);

    int _sampleRate;
    std::vector<Sound> _sounds;
    std::vector<Voice> _voices;
    std::vector<float> _busMix;
    bool _busEnabled[2] = {true, true};
    float _timeScale = 1;
    float _musicGain = 1;
    float _limiterGain = 1;
    uint64_t _nextSerial = 0;
};

} // namespace engine
