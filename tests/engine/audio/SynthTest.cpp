/*
 * Renders patches to sample buffers and checks them by measurement: length, peaks, zero crossings
 * and steps between neighbouring samples. Render places layers at their start times in one buffer,
 * while RenderLoop folds what runs past the end back onto the beginning. Expected positions are
 * seconds multiplied by Rate.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Synth;
using engine::SynthLayer;
using engine::SynthPatch;
using engine::Waveform;

constexpr int Rate = 44100;

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST(SynthTest, LayersSumFromTheirStartsAndEndSilent) {
    SynthPatch tone;
    tone.frequency = 441;
    tone.attack = 0.01f;
    tone.decay = 0.02f;
    tone.hold = 0.05f;
    tone.release = 0.02f;
    // Attack, decay, hold and release add up to 0.1 s, so the layer started at 0.25 ends at 0.35,
    // the length checked below. The gap is taken from 0.125 to 0.2 s, after the first layer and
    // before the second.
    const auto sound = Synth::Render({{tone, 0}, {tone, 0.25f}}, Rate);
    EXPECT_EQ(sound.samples.size(), static_cast<std::size_t>(std::ceil(0.35 * Rate)));
    // Silent between the two, sounding in each, at nothing by the end.
    const auto gap = std::vector<float>(sound.samples.begin() + Rate / 8, sound.samples.begin() + Rate / 5);
    EXPECT_EQ(Peak(gap), 0.0f);
    // Just after 0.26 s the second layer has finished its 0.01 s attack.
    EXPECT_GT(std::abs(sound.samples[static_cast<std::size_t>(0.26 * Rate) + 25]), 0.1f);
    EXPECT_LT(std::abs(sound.samples.back()), 1e-3f);
}

TEST(SynthTest, APitchSlideEndsAtItsTargetFrequency) {
    SynthPatch slide;
    slide.waveform = Waveform::Square;
    slide.frequency = 200;
    slide.endFrequency = 800;
    slide.sustain = 1;
    slide.decay = 0;
    slide.hold = 1;
    slide.release = 0.001f;
    const auto sound = Synth::Render({{slide}}, Rate);
    // A cycle crosses zero twice, so half the crossings divided by the window's length is the
    // frequency. In a window of 0.05 s one crossing counts for 10 Hz, hence the wide tolerances.
    // The release keeps the `i + 1` read at the one-second mark inside the buffer.
    const auto crossings = [&](double from, double to) {
        int count = 0;
        for (auto i = static_cast<std::size_t>(from * Rate); i < static_cast<std::size_t>(to * Rate); ++i)
            count += (sound.samples[i] > 0) != (sound.samples[i + 1] > 0);
        return count / 2.0 / (to - from);
    };
    // The slide multiplies the frequency by 4 over one second, evenly in pitch. Each window is
    // compared with the frequency at its middle: about 207 Hz at 0.025 s and 773 Hz at 0.975 s.
    EXPECT_NEAR(crossings(0.0, 0.05), 200 * std::pow(4.0, 0.025), 25);
    EXPECT_NEAR(crossings(0.95, 1.0), 800 * std::pow(4.0, -0.025), 40);
}

TEST(SynthTest, ALoopCarriesWhatRingsPastItsEndOntoItsStart) {
    SynthPatch note;
    note.waveform = Waveform::Triangle;
    note.frequency = 147;
    note.hold = 0.4f;
    note.release = 0.1f;
    // The second note rings 0.1 s past the end of a one-second loop.
    const auto loop = Synth::RenderLoop({{note, 0}, {note, 0.6f}}, 1.0, Rate);
    ASSERT_EQ(loop.samples.size(), static_cast<std::size_t>(Rate));
    float largestStep = 0;
    for (std::size_t i = 1; i < loop.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop.samples[i] - loop.samples[i - 1]));
    // When the loop repeats, the last sample is followed by the first. That step may not exceed
    // the largest one inside the loop, or the seam would click.
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), largestStep);
    EXPECT_GT(std::abs(loop.samples[Rate / 50]), 0.01f);
}

TEST(SynthTest, TheSameNoiseComesOutOnEveryRun) {
    SynthPatch noise;
    noise.waveform = Waveform::Noise;
    noise.frequency = 20000;
    noise.lowPass = 4000;
    noise.seed = 5;
    const auto first = Synth::Render({{noise}}, Rate);
    EXPECT_EQ(first.samples, Synth::Render({{noise}}, Rate).samples);
    // Two silent buffers would be equal as well, so the noise must also be audible.
    EXPECT_GT(Peak(first.samples), 0.05f);
    noise.seed = 6;
    EXPECT_NE(first.samples, Synth::Render({{noise}}, Rate).samples);
}

} // namespace
