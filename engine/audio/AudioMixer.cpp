/*
 * Mixes playing voices, each a read position in a stored sound, into mono blocks. Play and
 * PlayLoop pass through Start, which enforces the voice limits; Mix then has Render add each voice
 * to either the output or a separate music buffer and drops the voices that ended. The music is
 * scaled by the duck gain and added in, and the sum goes through the limiter. Both gains persist
 * between calls, so levels stay continuous across blocks.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Part of the way to full level the limiter climbs back each sample, about a tenth of a second to recover.
constexpr float LimiterRelease = 0.0002f;
/// Seconds the music takes to go down under a jingle and come back after it.
constexpr float DuckTime = 0.15f;

// Converts by linear interpolation. From 22050 to 44100 the step is 0.5, so 1000 samples become
// 2000 and output 3 reads position 1.5, halfway between samples 1 and 2. Past the last sample it
// blends towards 0. An empty sound or one without a positive rate is only relabelled with the new
// rate.
SoundBuffer Resampled(SoundBuffer sound, int sampleRate) {
    if (sound.sampleRate == sampleRate || sound.sampleRate <= 0 || sound.samples.empty()) {
        sound.sampleRate = sampleRate;
        return sound;
    }
    const double step = static_cast<double>(sound.sampleRate) / sampleRate;
    const auto count = static_cast<std::size_t>(static_cast<double>(sound.samples.size()) / step);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto index = static_cast<std::size_t>(at);
        const float next = index + 1 < sound.samples.size() ? sound.samples[index + 1] : 0.0f;
        samples[i] =
            std::lerp(sound.samples[index], next, static_cast<float>(at - static_cast<double>(index)));
    }
    return {std::move(samples), sampleRate};
}

} // namespace

AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate) {
    _voices.reserve(MaxVoices + 1);
}

SoundId AudioMixer::AddSound(SoundBuffer sound, SoundSettings settings) {
    // Start relies on a cap of at least 1: at 0 it would look for an old copy to erase when there
    // is none.
    settings.maxCopies = std::max(1, settings.maxCopies);
    _sounds.push_back({Resampled(std::move(sound), _sampleRate), settings});
    // The id is the index in _sounds; sounds are never removed, so it stays valid for the mixer's
    // life.
    return {static_cast<int>(_sounds.size()) - 1};
}

void AudioMixer::Play(SoundId sound, float pitch, float gain) {
    if (!sound.IsValid() || sound.index >= static_cast<int>(_sounds.size())) return;
    if (!busEnabled(_sounds[static_cast<std::size_t>(sound.index)].settings.bus)) return;
    Start({sound.index, 0, std::max(0.01f, pitch), std::max(0.0f, gain), false});
}

void AudioMixer::PlayLoop(SoundId sound) {
    // The bus is not checked here, unlike in Play, so a loop started on a switched-off bus runs
    // silently and is heard once the bus is on.
    if (!sound.IsValid() || sound.index >= static_cast<int>(_sounds.size()) || CopiesOf(sound) > 0) return;
    Start({sound.index, 0, 1, 1, true});
}

void AudioMixer::Start(Voice voice) {
    voice.serial = _nextSerial++;
    const int cap = _sounds[static_cast<std::size_t>(voice.sound)].settings.maxCopies;
    // Voices stay in the order they started, so the first match is the oldest.
    if (CopiesOf({voice.sound}) >= cap)
        _voices.erase(std::find_if(_voices.begin(), _voices.end(),
                                   [&](const Voice& playing) { return playing.sound == voice.sound; }));
    if (_voices.size() >= MaxVoices) {
        // Loops are passed over, so a burst of effects cannot cut off the music; if all 32 voices
        // loop, the new one is not started.
        const auto oldest =
            std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.loops; });
        if (oldest == _voices.end()) return;
        _voices.erase(oldest);
    }
    _voices.push_back(voice);
}

void AudioMixer::Stop(SoundId sound) {
    std::erase_if(_voices, [&](const Voice& voice) { return voice.sound == sound.index; });
}

void AudioMixer::StopAll() {
    _voices.clear();
}

void AudioMixer::SetBusEnabled(AudioBus bus, bool enabled) {
    _busEnabled[static_cast<int>(bus)] = enabled;
}

int AudioMixer::CopiesOf(SoundId sound) const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [&](const Voice& voice) { return voice.sound == sound.index; }));
}

// Returning false tells Mix to drop the voice. The rest of the block then needs no filling, since
// Mix cleared it beforehand.
bool AudioMixer::Render(Voice& voice, float gain, float* out, std::size_t frames) {
    const Sound& sound = _sounds[static_cast<std::size_t>(voice.sound)];
    const std::vector<float>& samples = sound.buffer.samples;
    const double size = static_cast<double>(samples.size());
    if (samples.empty()) return false;
    // Source samples advanced per output sample: pitch 1.5 at time scale 0.5 gives 0.75.
    const double rate = voice.pitch * (sound.settings.followsTimeScale ? _timeScale : 1.0f);
    const float level = gain * voice.gain * sound.settings.gain;
    for (std::size_t i = 0; i < frames; ++i) {
        if (voice.position >= size) {
            if (!voice.loops) return false;
            voice.position -= size;
        }
        const auto index = static_cast<std::size_t>(voice.position);
        // At zero level only the adding is skipped; the position still moves, which keeps a muted
        // loop in time.
        if (level > 0) {
            const std::size_t following = index + 1;
            // A loop blends its last sample into its first so the seam does not click, while a
            // one-shot blends towards silence.
            const float next = following < samples.size() ? samples[following]
                               : voice.loops              ? samples[0]
                                                          : 0.0f;
            const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
            out[i] += level * std::lerp(samples[index], next, fraction);
        }
        voice.position += rate;
    }
    return voice.loops || voice.position < size;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.0f);
    if (_busMix.size() < frames) _busMix.resize(frames);
    std::fill(_busMix.begin(), _busMix.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);

    // Looked up before rendering, so the block in which a jingle ends is still treated as ducked
    // throughout.
    bool jingle = false;
    for (const Voice& voice : _voices)
        jingle = jingle || _sounds[static_cast<std::size_t>(voice.sound)].settings.ducksMusic;
    for (std::size_t v = 0; v < _voices.size();) {
        Voice& voice = _voices[v];
        const SoundSettings& settings = _sounds[static_cast<std::size_t>(voice.sound)].settings;
        const bool music = settings.bus == AudioBus::Music;
        const float gain = busEnabled(settings.bus) ? 1.0f : 0.0f;
        if (Render(voice, gain, music ? _busMix.data() : out, frames))
            ++v;
        else
            _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(v));
    }

    const float target = jingle ? DuckedMusicGain : 1.0f;
    // At 44100 the step is 0.75 / 6615, so the full way between 1 and 0.25 takes 6615 samples,
    // however the blocks are cut.
    const float duckStep = (1 - DuckedMusicGain) / (DuckTime * static_cast<float>(_sampleRate));
    for (std::size_t i = 0; i < frames; ++i) {
        _musicGain = _musicGain < target ? std::min(target, _musicGain + duckStep)
                                         : std::max(target, _musicGain - duckStep);
        const float sample = out[i] + _musicGain * _busMix[i];
        // The limiter drops at once to what keeps this sample under the ceiling and climbs back slowly.
        const float peak = std::abs(sample) * _limiterGain;
        // A sample of 1.96 at gain 1 sets the gain to 0.5 and comes out at 0.98; the clamp below
        // catches rounding.
        if (peak > Ceiling) _limiterGain = Ceiling / std::abs(sample);
        out[i] = std::clamp(sample * _limiterGain, -Ceiling, Ceiling);
        _limiterGain += (1 - _limiterGain) * LimiterRelease;
    }
}

} // namespace engine
