#pragma once

#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;
class AudioMixer;
class WavWriter;

/// Runs the mixer once a frame, after the frame's events have started their sounds: as many samples as the
/// world's real clock has moved on (so a headless run is mixed on its own clock), handed to the audio device
/// and to the WAV file, either of which may be missing. Sounds that follow game time take the frame's time
/// scale. The device is kept between a low and a high mark of queued audio, so a slow frame does not starve
/// it and a fast clock does not pile up latency.
class AudioSystem : public WorldSystem {
public:
    /// Queued audio the device is topped up to when it runs low, and the most it is given, in seconds.
    static constexpr double LowQueue = 0.03;
    static constexpr double TargetQueue = 0.06;
    static constexpr double HighQueue = 0.2;

    AudioSystem(AudioMixer& mixer, std::unique_ptr<AudioDevice> device, std::unique_ptr<WavWriter> wav);
    ~AudioSystem() override;

    void Render(World& world) override;
    /// Pauses the device with the game (the window out of focus, a hidden tab).
    void SetPaused(bool paused);
    /// Completes the WAV file; false, with `error`, when it was not fully written.
    bool Finish(std::string& error);
    bool hasDevice() const { return _device != nullptr; }

private:
    AudioMixer& _mixer;
    std::unique_ptr<AudioDevice> _device;
    std::unique_ptr<WavWriter> _wav;
    std::vector<float> _block;
    int64_t _clockFrames = 0;
    bool _wavFailed = false;
    bool _paused = false;
};

} // namespace engine
