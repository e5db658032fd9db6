#include "app/AdaptiveRenderScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::AdaptiveRenderScale;

AdaptiveRenderScale::Settings ShortVerdicts() {
    AdaptiveRenderScale::Settings settings;
    settings.verdictMs = 100;
    return settings;
}

/// The scale after each verdict, each verdict's frames `ms` apart.
std::vector<float> ScalesAfter(AdaptiveRenderScale& scale, const std::vector<double>& verdictMs) {
    std::vector<float> scales;
    for (double ms : verdictMs) {
        for (double sum = 0; sum < 100; sum += ms)
            scale.Add(ms);
        scales.push_back(scale.scale());
    }
    return scales;
}

TEST(AdaptiveRenderScale, DrawsAtMostTwoPixelsPerPoint) {
    const struct {
        double ratio;
        float scale;
    } cases[] = {{1, 1}, {2, 1}, {2.625, 2 / 2.625f}, {3, 2 / 3.0f}, {16, 0.25f}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AdaptiveRenderScale::ForPixelRatio(c.ratio), c.scale) << c.ratio;
}

TEST(AdaptiveRenderScale, StepsDownWhileTheFramesAreSlow) {
    const struct {
        const char* what;
        std::vector<double> verdictMs;
        std::vector<float> scales;
    } cases[] = {
        {"fast frames keep the full size", {16.7, 16.7, 19.9}, {1, 1, 1}},
        {"slow frames step down to the lowest", {50, 33.3, 25, 21, 16.7}, {0.7f, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"the frames may turn slow later", {16.7, 16.7, 33.3, 16.7}, {1, 1, 0.7f, 0.7f}},
    };
    for (const auto& c : cases) {
        AdaptiveRenderScale scale(1, ShortVerdicts());
        EXPECT_EQ(ScalesAfter(scale, c.verdictMs), c.scales) << c.what;
    }
}

TEST(AdaptiveRenderScale, AStallOrAPauseDoesNotTipAVerdict) {
    // A level loading in one frame of a second, then fast frames: the stall counts as 100 ms and the
    // verdict comes after two seconds of frames.
    AdaptiveRenderScale stalled(1);
    stalled.Add(1000);
    for (int frame = 0; frame < 114; ++frame)
        EXPECT_FALSE(stalled.Add(16.7)) << frame;
    EXPECT_EQ(stalled.scale(), 1);
    // Slow frames before a pause are forgotten with it.
    AdaptiveRenderScale paused(1, ShortVerdicts());
    paused.Add(50);
    paused.Restart();
    for (int frame = 0; frame < 6; ++frame)
        EXPECT_FALSE(paused.Add(16.7)) << frame;
    EXPECT_EQ(paused.scale(), 1);
}

} // namespace
