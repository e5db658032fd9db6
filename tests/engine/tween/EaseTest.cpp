/*
 * Checks the easing functions, first by calling Evaluate directly and then through running tweens.
 * The direct tests compare known values, the two ends of the built-in eases and the peak of
 * OutBack. The tween tests tick a float from 0 to 10 and confirm that the overshoot, or a
 * hand-made EaseCurve, reaches the value written.
 */
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;
using tweentest::Tolerance;

struct EaseCase {
    Ease ease;
    float u;
    float expected;
    float overshoot = DefaultOvershoot;
};

TEST(Ease, ValuesAtKeyPoints) {
    // With t = u - 1, OutBack is 1 + t * t * ((s + 1) * t + s): at 0.5 the default overshoot gives
    // 1.0877, and s = 0 gives 0.875, the same as OutCubic. InExpo at 0 needs care, as 2^(10 * (u -
    // 1)) alone would give 1/1024, well beyond Tolerance.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.5f, 0.875f, 0},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::OutBounce, 1, 1},
        {Ease::InExpo, 0, 0},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InExpo, 1, 1},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutElastic, 1, 1},
        {Ease::InElastic, 0, 0},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.u, c.overshoot), c.expected, Tolerance)
            << "ease " << static_cast<int>(c.ease) << " at " << c.u;
}

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    // Walks the enum by number up to Custom, so an ease placed between Linear and Custom is
    // covered without touching the test.
    for (int e = static_cast<int>(Ease::Linear); e < static_cast<int>(Ease::Custom); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, Tolerance) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, Tolerance) << e;
    }
}

TEST(Ease, BackOvershootsByAboutTenPercent) {
    float best = 0;
    float at = 0;
    for (int i = 0; i <= 10000; ++i) {
        const float u = static_cast<float>(i) / 10000;
        // The comma keeps both assignments under the if, so the peak and its position stay in
        // step.
        if (Evaluate(Ease::OutBack, u) > best) best = Evaluate(Ease::OutBack, u), at = u;
    }
    EXPECT_NEAR(best, 1.1f, 1e-3f);
    EXPECT_NEAR(at, 0.580f, 2e-3f);
}

using EaseCurveTween = tweentest::TweenFixture;
using BackEaseTween = tweentest::TweenFixture;

TEST_F(BackEaseTween, ATweensOvershootReachesItsEase) {
    for (const float overshoot : {0.0f, DefaultOvershoot, 3.0f, 4.0f}) {
        for (const Ease ease : {Ease::OutBack, Ease::InBack}) {
            // A tween that starts from the last case's value would not run from 0, and the
            // expected 10 * Evaluate would be wrong.
            value = 0;
            Tween tween = FloatTo(10, 1).SetEase(ease, overshoot);
            for (const float u : {0.3f, 0.6f}) {
                Tick(0.3f);
                EXPECT_NEAR(value, 10 * Evaluate(ease, u, overshoot), Tolerance)
                    << "overshoot " << overshoot << " at " << u;
            }
            // The tween is only at 0.6 of its second and would go on writing to value during the
            // next case.
            tween.Kill();
        }
    }
}

TEST_F(EaseCurveTween, IsReadOverItsOwnLengthAndNotNormalised) {
    // Keys are time and value. The curve is 2 long, so u = 0.5 reads it at 1, where it is half way
    // up.
    Tween stretched = FloatTo(10, 1).SetEase(std::make_shared<EaseCurve>(EaseCurve{{0, 0}, {2, 1}}));
    Tick(0.5f);
    EXPECT_NEAR(value, 5, Tolerance) << "u = .5 reads the curve at time 1";
    stretched.Kill();

    value = 0;
    FloatTo(10, 1).SetEase(std::make_shared<EaseCurve>(EaseCurve{{0, 0}, {1, 0.9f}}));
    Tick(1);
    EXPECT_NEAR(value, 9, Tolerance) << "a curve ending at .9 ends short of the end value";
}

} // namespace
