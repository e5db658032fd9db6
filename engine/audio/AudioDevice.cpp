#include "engine/audio/AudioDevice.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(int sampleRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // SDL converts to whatever the device takes, so the mix is always made at `sampleRate`.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(device));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Queue(const float* samples, std::size_t count) {
    SDL_QueueAudio(_device, samples, static_cast<Uint32>(count * sizeof(float)));
}

std::size_t AudioDevice::queuedFrames() const {
    return SDL_GetQueuedAudioSize(_device) / sizeof(float);
}

void AudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

} // namespace engine
