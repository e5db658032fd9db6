/*
 * Checks that setting a Slider's value clamps it to the range, moves the fill's anchor and the
 * handle to match, and raises onValueChanged only when the clamped value differs from the one
 * before.
 */
#include "UiFixture.h"

#include "engine/ui/Slider.h"

#include <vector>

namespace {

class SliderTest : public uitest::UiFixture {};

TEST_F(SliderTest, FillAndHandleFollowTheClampedValue) {
    engine::RectTransform& bar = Element("Bar", {0, 0}, {200, 20});
    engine::RectTransform& fill = Element("Fill", {0, 0}, {0, 0}, &bar.gameObject());
    engine::RectTransform& handle = Element("Handle", {0, 0}, {10, 30}, &bar.gameObject());
    auto& slider = bar.gameObject().AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    std::vector<float> raised;
    const engine::Connection listening =
        slider.onValueChanged.Add(this, [&](float value) { raised.push_back(value); });

    slider.SetValue(25);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    EXPECT_NEAR(handle.WorldCenter().x, 260 + 50, 1e-3f) << "a quarter along the bar from its left edge";

    // 250 clamps to 100 and is raised as 100, so setting 100 next raises nothing; -5 clamps to 0
    // and is raised as 0.
    slider.SetValue(250);
    EXPECT_FLOAT_EQ(slider.value(), 100);
    EXPECT_NEAR(handle.WorldCenter().x, 460, 1e-3f);
    slider.SetValue(100);
    slider.SetValue(-5);
    EXPECT_EQ(raised, (std::vector<float>{25, 100, 0})) << "only changes are raised";
}

} // namespace
