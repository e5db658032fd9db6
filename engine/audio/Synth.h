#pragma once

#include "engine/audio/SoundBuffer.h"
#include "engine/audio/SynthPatch.h"

#include <vector>

namespace engine {

/// Renders patches into sound buffers, sample by sample and the same on every run.
class Synth {
public:
    /// The layers summed, as long as the last one to end.
    static SoundBuffer Render(const std::vector<SynthLayer>& layers, int sampleRate);
    /// The layers summed into exactly `seconds`, what rings past the end folded back onto the start, so the
    /// buffer played again and again has no seam.
    static SoundBuffer RenderLoop(const std::vector<SynthLayer>& layers, double seconds, int sampleRate);
    /// Equal-tempered frequency of a MIDI note number (69 is A4, 440 Hz).
    static float NoteFrequency(int note);

private:
    static void AddPatch(const SynthPatch& patch, std::size_t offset, int sampleRate,
                         std::vector<float>& out);
};

} // namespace engine
