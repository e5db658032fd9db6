/*
 * Turns elapsed real time into a number of samples, mixes that many, and passes the same block to
 * the audio device and the WAV file. The device's queue level can override the count. Finish
 * closes the file and reports any earlier write failure.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

AudioSystem::AudioSystem(AudioMixer& mixer, std::unique_ptr<AudioDevice> device,
                         std::unique_ptr<WavWriter> wav)
    // Last in the frame's render phase, after the drawing.
    : WorldSystem(1000), _mixer(mixer), _device(std::move(device)), _wav(std::move(wav)) {}

// Defined here because the header only forward-declares the device and writer, and unique_ptr
// needs their complete types to delete them.
AudioSystem::~AudioSystem() = default;

void AudioSystem::Render(World& world) {
    const int rate = _mixer.sampleRate();
    // Rounding the whole clock rather than each frame's share keeps errors from adding up: at
    // 44100, 16 ms steps give 706, then 705 samples.
    const auto clock = static_cast<int64_t>(std::llround(world.time.realtimeSinceStartup() * rate));
    int64_t frames = clock - _clockFrames;
    _clockFrames = clock;
    if (_device && !_paused) {
        const auto queued = static_cast<int64_t>(_device->queuedFrames());
        // At 44100, 500 queued plus 735 due is below the low mark of 1323, so 2146 are mixed to
        // reach 2646.
        if (queued + frames < static_cast<int64_t>(LowQueue * rate))
            frames = static_cast<int64_t>(TargetQueue * rate) - queued;
        else if (queued > static_cast<int64_t>(HighQueue * rate))
            frames = 0;
    }
    if (frames <= 0) return;
    _block.resize(static_cast<std::size_t>(frames));
    _mixer.SetTimeScale(world.time.timeScale());
    _mixer.Mix(_block.data(), _block.size());
    if (_device && !_paused) _device->Queue(_block.data(), _block.size());
    if (_wav && !_wavFailed) _wavFailed = !_wav->Write(_block.data(), _block.size());
}

void AudioSystem::SetPaused(bool paused) {
    _paused = paused;
    if (_device) _device->SetPaused(paused);
}

bool AudioSystem::Finish(std::string& error) {
    if (!_wav) return true;
    const bool closed = _wav->Close(error);
    _wav.reset();
    if (_wavFailed && error.empty()) error = "the audio file was not fully written";
    return closed && !_wavFailed;
}

} // namespace engine
