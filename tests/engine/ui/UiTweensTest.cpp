/*
 * Runs tweens on UI components by advancing the fixture's clock in ticks, with linear easing where
 * values partway are checked. The tests change fields while a tween runs, to show that it writes
 * only its own channel, and destroy the target halfway, to show that its tweens end as killed.
 */
#include "engine/ui/UiTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using tweentest::Tolerance;

struct UiTweens : tweentest::TweenFixture {
    GameObject& object = world.CreateGameObject("canvas");
};

TEST_F(UiTweens, CanvasElements) {
    auto& group = object.AddComponent<CanvasGroup>();
    auto& slider = object.AddComponent<Slider>();
    auto& rect = object.AddComponent<RectTransform>();
    slider.maxValue = 5;
    TweenFade(group, 0, 1).SetEase(Ease::Linear);
    TweenValue(slider, 8, 1).SetEase(Ease::Linear);
    rect.anchoredPosition = {0, 9};
    TweenAnchorPosY(rect, 4, 1).SetEase(Ease::Linear);
    Tick(0.3f);
    rect.anchoredPosition.x = 6;
    Tick(0.2f);
    // At 0.5 s of 1 s each tween is halfway: alpha from 1 to 0 gives 0.5, the slider from 0 to 8
    // gives 4, y from 9 to 4 gives 6.5.
    EXPECT_NEAR(group.alpha, 0.5f, Tolerance);
    EXPECT_NEAR(slider.value(), 4, Tolerance);
    EXPECT_NEAR(rect.anchoredPosition.y, 6.5f, Tolerance);
    EXPECT_EQ(rect.anchoredPosition.x, 6) << "the axis move leaves x to whoever sets it";
    Tick(0.5f);
    EXPECT_EQ(slider.value(), 5) << "the slider clamps to its range";
}

TEST_F(UiTweens, AFadeWritesOnlyAlpha) {
    auto& image = object.AddComponent<Image>();
    TweenFade(image, 0, 1).SetEase(Ease::Linear);
    image.color = {1, 0, 0, 1};
    Tick(0.5f);
    image.color.x = 0.25f;
    Tick(0.25f);
    EXPECT_EQ(image.color.x, 0.25f) << "the fade leaves the other channels to whoever sets them";
    EXPECT_NEAR(image.color.w, 0.25f, Tolerance);
}

TEST_F(UiTweens, ATweenOfADestroyedElementIsKilledWithoutTouchingIt) {
    auto& image = object.AddComponent<Image>();
    Tween fade = TweenFade(image, 0, 1);
    Tween move = TweenMove(object.transform(), {1, 1, 1}, 1);
    // Only the fade is recorded, so one kill is counted although both tweens end.
    Record(fade);
    Tick(0.5f);
    world.DestroyImmediate(object);
    // This tick makes up the full second, so a tween still alive would complete here.
    Tick(0.5f);
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(move.isActive());
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_EQ(Count("kill"), 1);
}

} // namespace
