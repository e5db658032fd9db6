#pragma once

#include <vector>

namespace engine {

/// Mono samples in -1..1 at `sampleRate` frames a second, made once and played by the mixer.
struct SoundBuffer {
    std::vector<float> samples;
    int sampleRate = 44100;

    double duration() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

} // namespace engine
