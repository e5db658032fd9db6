#pragma once

#include <cstdint>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// One synthesised tone: an oscillator (or noise) with a pitch slide, an attack-decay-hold-release
/// envelope and one-pole filters. Times in seconds, frequencies in hertz; zero leaves a stage out.
struct SynthPatch {
    Waveform waveform = Waveform::Sine;
    float frequency = 440;
    /// Where the pitch slides to over the whole tone (exponentially); 0 keeps it.
    float endFrequency = 0;
    float attack = 0.005f;
    float decay = 0.05f;
    /// Envelope level after the decay, 0..1, held for `hold` seconds.
    float sustain = 0.5f;
    float hold = 0;
    float release = 0.05f;
    /// One-pole low-pass and high-pass cut-offs; 0 leaves the filter out.
    float lowPass = 0;
    float highPass = 0;
    /// Pulse width of the square wave, 0..1.
    float dutyCycle = 0.5f;
    /// Vibrato: depth as a fraction of the frequency, rate in hertz.
    float vibratoDepth = 0;
    float vibratoRate = 6;
    float gain = 1;
    /// Seed of the noise, so a sound comes out the same on every run.
    uint32_t seed = 1;

    float duration() const { return attack + decay + hold + release; }
};

/// A patch placed `start` seconds into a sound.
struct SynthLayer {
    SynthPatch patch;
    float start = 0;
};

} // namespace engine
