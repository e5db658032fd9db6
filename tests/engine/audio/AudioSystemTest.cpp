#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/World.h"
#include "tests/support/WavFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// SDL's disk driver plays in real time into a file: a headless clock racing ahead of it must not pile up
// latency, and the WAV file still gets every sample the device was given.
TEST(AudioSystemTest, AFastClockKeepsTheDeviceQueueShortAndTheWavHoldsWhatWasPlayed) {
    const fs::path folder = fs::temp_directory_path() / ("bendrun-audio-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "device.raw").c_str(), 1);
    engine::AudioMixer mixer;
    auto world = std::make_unique<engine::World>();
    std::string error;
    auto device = engine::AudioDevice::Open(mixer.sampleRate(), error);
    unsetenv("SDL_AUDIODRIVER");
    if (!device) {
        fs::remove_all(folder);
        GTEST_SKIP() << "no disk audio driver: " << error;
    }
    engine::AudioDevice* output = device.get();
    auto wav = engine::WavWriter::Open(folder / "run.wav", mixer.sampleRate(), error);
    ASSERT_TRUE(wav) << error;
    auto& audio = world->AddSystem<engine::AudioSystem>(mixer, std::move(device), std::move(wav));
    const auto tone =
        mixer.AddSound({std::vector<float>(mixer.sampleRate() * 10, 0.25f), mixer.sampleRate()}, {});
    mixer.Play(tone);
    const auto high = static_cast<std::size_t>(engine::AudioSystem::HighQueue * mixer.sampleRate());
    const std::size_t frame = static_cast<std::size_t>(mixer.sampleRate()) / 60 + 1;
    for (int i = 0; i < 300; ++i) {
        world->Frame();
        EXPECT_LE(output->queuedFrames(), high + frame) << "frame " << i;
    }
    ASSERT_TRUE(audio.Finish(error)) << error;
    const auto heard = testsupport::WavFile::Read(folder / "run.wav");
    EXPECT_TRUE(heard.valid);
    // Five seconds of the clock, but only what the device could take in the meantime.
    EXPECT_GT(heard.samples.size(),
              static_cast<std::size_t>(engine::AudioSystem::TargetQueue * mixer.sampleRate()));
    EXPECT_LT(heard.samples.size(), static_cast<std::size_t>(5 * mixer.sampleRate()));
    world.reset();
    fs::remove_all(folder);
}

} // namespace
