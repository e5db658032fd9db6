/*
 * Plays simple made-up sounds through a mixer and checks the samples that come out. Time advances
 * only as frames are mixed, so a sound's start is the number of frames mixed before its Play, and
 * voices keep their place from one Mix call to the next. Many of the sounds are constant levels,
 * so an output sample tells how many voices overlap at that moment.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::AudioBus;
using engine::AudioMixer;
using engine::SoundBuffer;
using engine::SoundSettings;

// At 1000 samples a second one frame is one millisecond, which keeps the frame arithmetic below in
// whole numbers.
constexpr int Rate = 1000;

SoundBuffer Constant(float level, std::size_t length) {
    return {std::vector<float>(length, level), Rate};
}

std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, ANewCopyPastTheCapDropsTheOldest) {
    AudioMixer mixer(Rate);
    SoundSettings settings;
    settings.maxCopies = 2;
    const auto sound = mixer.AddSound(Constant(0.1f, 1000), settings);
    mixer.Play(sound);
    Mix(mixer, 300);
    mixer.Play(sound);
    Mix(mixer, 300);
    // This third copy exceeds the cap of 2 and ends the one started at 0. Index 450 of the next
    // block is frame 1050, where two copies at 0.1 give 0.2; had the newest been refused, only the
    // copy of 300 would sound there. Index 150 of the block after it is frame 1450, past the end
    // of the copy of 300 at 1300.
    mixer.Play(sound);
    EXPECT_EQ(mixer.CopiesOf(sound), 2);
    // The copies of 300 and 600 still sound when the one of 0 would have ended.
    EXPECT_NEAR(Mix(mixer, 700)[450], 0.2f, 1e-5f);
    EXPECT_NEAR(Mix(mixer, 200)[150], 0.1f, 1e-5f);
    EXPECT_EQ(mixer.CopiesOf(sound), 1);
}

TEST(AudioMixerTest, TheVoiceCapDropsTheOldestEffectButKeepsTheMusic) {
    AudioMixer mixer(Rate);
    SoundSettings music;
    music.bus = AudioBus::Music;
    const auto loop = mixer.AddSound(Constant(0.01f, 10), music);
    mixer.PlayLoop(loop);
    SoundSettings many;
    // The sound's own cap must stay above the number of effects that can sound at once, or it
    // would limit them before MaxVoices does.
    many.maxCopies = 100;
    const auto effect = mixer.AddSound(Constant(0.01f, 1000), many);
    // The music started first, so dropping purely by age would end it before any effect.
    for (std::size_t i = 0; i < AudioMixer::MaxVoices + 5; ++i)
        mixer.Play(effect);
    EXPECT_EQ(mixer.voiceCount(), AudioMixer::MaxVoices);
    EXPECT_EQ(mixer.CopiesOf(loop), 1);
}

TEST(AudioMixerTest, ManyLoudVoicesStayWithinFullScaleAndAQuietOneAfterThemIsUntouched) {
    AudioMixer mixer(Rate);
    SoundSettings settings;
    settings.maxCopies = 40;
    std::vector<float> square(500);
    // The sign flips every 5 samples, so 30 copies started together add up to swings of 30 either
    // way, far beyond full scale.
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 5) % 2 ? 1.0f : -1.0f;
    const auto loud = mixer.AddSound({square, Rate}, settings);
    const auto quiet = mixer.AddSound(Constant(0.3f, 200), settings);
    for (int i = 0; i < 30; ++i)
        mixer.Play(loud);
    const auto burst = Mix(mixer, 500);
    float peak = 0;
    for (float sample : burst)
        peak = std::max(peak, std::abs(sample));
    EXPECT_LE(peak, AudioMixer::Ceiling);
    // A lower bound as well, since a limiter that muted the burst would pass the check above.
    EXPECT_GT(peak, 0.9f);
    // The limiter has climbed back after a few seconds.
    Mix(mixer, 20 * Rate);
    mixer.Play(quiet);
    EXPECT_NEAR(Mix(mixer, 100)[50], 0.3f, 0.01f);
}

TEST(AudioMixerTest, ASwitchedOffBusIsSilentAndItsLoopGoesOnUnheard) {
    AudioMixer mixer(Rate);
    SoundSettings music;
    music.bus = AudioBus::Music;
    std::vector<float> ramp(100);
    // A sample's value is its position divided by 1000, so the output reveals where in the loop
    // the mixer is.
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 1000.0f;
    const auto loop = mixer.AddSound({ramp, Rate}, music);
    const auto effect = mixer.AddSound(Constant(0.5f, 1000), {});
    mixer.SetBusEnabled(AudioBus::Effects, false);
    mixer.SetBusEnabled(AudioBus::Music, false);
    mixer.Play(effect);
    mixer.PlayLoop(loop);
    // A one-shot played on a switched-off bus takes no voice, unlike the loop, which keeps
    // running.
    EXPECT_EQ(mixer.CopiesOf(effect), 0);
    for (float sample : Mix(mixer, 130))
        EXPECT_EQ(sample, 0.0f);
    mixer.SetBusEnabled(AudioBus::Music, true);
    // 130 samples in, the loop is 30 into its second round.
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.030f, 1e-4f);
}

TEST(AudioMixerTest, MusicGoesDownUnderAJingleAndComesBackAfterIt) {
    AudioMixer mixer(Rate);
    SoundSettings music;
    music.bus = AudioBus::Music;
    const auto loop = mixer.AddSound(Constant(0.4f, 100), music);
    SoundSettings jingle;
    jingle.ducksMusic = true;
    // At zero gain the jingle adds nothing to the output, so the samples show the music's level
    // alone while the jingle still ducks it.
    jingle.gain = 0;
    const auto end = mixer.AddSound(Constant(1, 1000), jingle);
    mixer.PlayLoop(loop);
    EXPECT_NEAR(Mix(mixer, 10)[9], 0.4f, 1e-5f);
    mixer.Play(end);
    EXPECT_NEAR(Mix(mixer, 500)[499], 0.4f * AudioMixer::DuckedMusicGain, 1e-5f);
    // The jingle lasts 1000 frames and ends with this block; the next check reads the music half a
    // second later.
    Mix(mixer, 500);
    EXPECT_NEAR(Mix(mixer, 500)[499], 0.4f, 1e-5f);
}

TEST(AudioMixerTest, SoundsThatFollowGameTimeStretchWithTheTimeScale) {
    struct Case {
        bool follows;
        float timeScale;
        float pitch;
        std::size_t expectedLength;
    };
    // Expected length is 100 / (time scale * pitch): 100 / 0.5 = 200, 100 / 2 = 50, 100 / (0.25 *
    // 2) = 200. A sound that does not follow the time scale stays at 100. The 400 mixed frames
    // leave room for the longest.
    for (const Case& c : {Case{true, 0.5f, 1, 200}, Case{false, 0.5f, 1, 100}, Case{true, 1, 2, 50},
                          Case{true, 0.25f, 2, 200}}) {
        AudioMixer mixer(Rate);
        SoundSettings settings;
        settings.followsTimeScale = c.follows;
        const auto sound = mixer.AddSound(Constant(0.5f, 100), settings);
        mixer.SetTimeScale(c.timeScale);
        mixer.Play(sound, c.pitch);
        const auto out = Mix(mixer, 400);
        const auto length = static_cast<std::size_t>(
            std::count_if(out.begin(), out.end(), [](float sample) { return sample != 0.0f; }));
        EXPECT_EQ(length, c.expectedLength) << "follows " << c.follows << ", scale " << c.timeScale;
    }
}

TEST(AudioMixerTest, ASoundMadeAtAnotherRateIsResampledToTheMixers) {
    AudioMixer mixer(Rate);
    // 400 samples at 2000 a second last 0.2 s, which is 200 frames of this mixer. Index 199 is
    // therefore the last one sounding, and 201 must be silent.
    const auto sound = mixer.AddSound({std::vector<float>(400, 0.5f), 2 * Rate}, {});
    mixer.Play(sound);
    const auto out = Mix(mixer, 400);
    EXPECT_NEAR(out[199], 0.5f, 1e-5f);
    EXPECT_EQ(out[201], 0.0f);
}

} // namespace
