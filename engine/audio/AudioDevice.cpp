#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

/// Runs `open` with the process's stderr sent nowhere: the sound server's and ALSA's libraries print lines
/// of their own when the machine has no card, and the one reason that matters comes back through
/// SDL_GetError for the game to report once.
template <typename Open> auto Quietly(Open&& open) {
#ifdef __EMSCRIPTEN__
    return open();
#else
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    auto result = open();
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (nowhere >= 0) ::close(nowhere);
    return result;
#endif
}

#ifdef __EMSCRIPTEN__
extern "C" void bendrun_sdl_audio_needs();
#endif

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int sampleRate, std::string& error) {
#ifdef __EMSCRIPTEN__
    bendrun_sdl_audio_needs();
#endif
    if (Quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // SDL converts to whatever the device takes, so the mix is always made at `sampleRate`.
    const SDL_AudioDeviceID device =
        Quietly([&] { return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0); });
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
