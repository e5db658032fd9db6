#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// The platform's audio output (SDL's audio: the sound server on the desktop, Web Audio in the browser),
/// fed a mono stream of float samples through a queue, so the frame loop hands over what it mixed and
/// never waits on the device.
class AudioDevice {
public:
    /// The default output at `sampleRate`, or nothing with `error` saying why (no device, no driver).
    static std::unique_ptr<AudioDevice> Open(int sampleRate, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void Queue(const float* samples, std::size_t count);
    /// Samples handed over and not yet played.
    std::size_t queuedFrames() const;
    /// A paused device plays nothing and keeps what is queued.
    void SetPaused(bool paused);

private:
    explicit AudioDevice(uint32_t device) : _device(device) {}

    uint32_t _device;
};

} // namespace engine
