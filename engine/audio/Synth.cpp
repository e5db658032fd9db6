/*
 * Renders patches of oscillator or noise, filters and envelope into sample buffers. AddPatch adds
 * one patch into a buffer at an offset, growing it as needed; Render does so for each layer, and
 * RenderLoop folds that result into a fixed length. Nothing here limits the summed level, so
 * overlapping layers can exceed -1..1.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// Each stage subtracts its length from `t` before the next is tested, and a stage of length 0 is
// skipped without dividing by it. With attack 0.01, decay 0.1 and sustain 0.5, t = 0.06 is halfway
// through the decay and gives 0.75.
float Envelope(const SynthPatch& patch, double t) {
    if (t < patch.attack) return static_cast<float>(t / patch.attack);
    t -= patch.attack;
    if (t < patch.decay) return static_cast<float>(1 - (1 - patch.sustain) * (t / patch.decay));
    t -= patch.decay;
    if (t < patch.hold) return patch.sustain;
    t -= patch.hold;
    if (t < patch.release) return static_cast<float>(patch.sustain * (1 - t / patch.release));
    return 0;
}

// Expects `phase` in 0..1. The triangle runs from -1 at 0 to 1 at 0.5 and back; noise is made in
// AddPatch, which keeps its state.
float Oscillator(Waveform waveform, double phase, float dutyCycle) {
    switch (waveform) {
    case Waveform::Sine:
        return static_cast<float>(std::sin(TwoPi * phase));
    case Waveform::Square:
        return phase < dutyCycle ? 1.0f : -1.0f;
    case Waveform::Triangle:
        return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    case Waveform::Saw:
        return static_cast<float>(2 * phase - 1);
    case Waveform::Noise:
        return 0;
    }
    return 0;
}

std::size_t SampleCount(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::ceil(std::max(0.0, seconds) * sampleRate));
}

} // namespace

// Equal temperament, 12 notes to the octave: note 69 is 440 Hz and note 81 is 880 Hz.
float Synth::NoteFrequency(int note) {
    return static_cast<float>(440.0 * std::pow(2.0, (note - 69) / 12.0));
}

void Synth::AddPatch(const SynthPatch& patch, std::size_t offset, int sampleRate, std::vector<float>& out) {
    const double duration = patch.duration();
    const std::size_t count = SampleCount(duration, sampleRate);
    if (out.size() < offset + count) out.resize(offset + count, 0.0f);
    // The slide is a ratio, so pitch moves evenly by ear: from 880 to 220 Hz the halfway point is
    // 440. Without two positive frequencies it stays constant.
    const double slide =
        patch.endFrequency > 0 && patch.frequency > 0 ? patch.endFrequency / patch.frequency : 1;
    // One-pole filter factors. A low-pass factor of 1 passes the value unchanged; the high-pass
    // subtracts a slow-following average, and a factor of 0 turns it off.
    const double lowPass = patch.lowPass > 0 ? 1 - std::exp(-TwoPi * patch.lowPass / sampleRate) : 1;
    const double highPass = patch.highPass > 0 ? 1 - std::exp(-TwoPi * patch.highPass / sampleRate) : 0;
    double phase = 0;
    double low = 0;
    double drift = 0;
    uint32_t noise = patch.seed * 2654435761u + 1;
    float held = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double frequency = patch.frequency * std::pow(slide, t / duration);
        if (patch.vibratoDepth > 0)
            frequency *= 1 + patch.vibratoDepth * std::sin(TwoPi * patch.vibratoRate * t);
        const double before = phase;
        // Phase is accumulated rather than computed from `t`, so slides and vibrato bend the pitch
        // without jumps in the wave.
        phase += frequency / sampleRate;
        phase -= std::floor(phase);
        double value;
        if (patch.waveform == Waveform::Noise) {
            // Sample and hold at the patch's frequency: lower frequencies give darker noise.
            if (phase < before || frequency >= sampleRate) {
                noise = noise * 1664525u + 1013904223u;
                // The top 24 bits divided by 2^23 give 0 to just under 2, shifted to -1..1. The
                // same seed repeats the same noise.
                held = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
            }
            value = held;
        } else {
            value = Oscillator(patch.waveform, phase, patch.dutyCycle);
        }
        low += lowPass * (value - low);
        value = low;
        drift += highPass * (value - drift);
        value -= highPass > 0 ? drift : 0;
        out[offset + i] += static_cast<float>(value * Envelope(patch, t) * patch.gain);
    }
}

SoundBuffer Synth::Render(const std::vector<SynthLayer>& layers, int sampleRate) {
    SoundBuffer sound;
    sound.sampleRate = sampleRate;
    for (const SynthLayer& layer : layers)
        AddPatch(layer.patch, static_cast<std::size_t>(std::lround(std::max(0.0f, layer.start) * sampleRate)),
                 sampleRate, sound.samples);
    return sound;
}

SoundBuffer Synth::RenderLoop(const std::vector<SynthLayer>& layers, double seconds, int sampleRate) {
    SoundBuffer sound = Render(layers, sampleRate);
    const std::size_t length = SampleCount(seconds, sampleRate);
    // Tails past the end are added onto the start, so they ring across the seam: in a 2 s loop at
    // 44100 (88200 samples), sample 90000 lands on 1800. A length of 0 gives an empty loop and
    // skips the modulo.
    std::vector<float> loop(length, 0.0f);
    for (std::size_t i = 0; i < sound.samples.size() && length > 0; ++i)
        loop[i % length] += sound.samples[i];
    sound.samples = std::move(loop);
    return sound;
}

} // namespace engine
