/*
 * Drives punches, shakes, jumps and paths to exact moments and compares the transform with
 * positions worked out by hand. At turns absolute times into the deltas that Tick wants, using
 * clock as the time reached so far. A test that starts another tween sets clock back to 0, so that
 * times count from the new start.
 */
#include "engine/core/Random.h"
#include "engine/tween/Jump.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Punch.h"
#include "engine/tween/Shake.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;
using tweentest::Tolerance;

// Punch, shake, jump and path: tweens whose shape is computed, driven to exact times.
struct Motion : tweentest::TweenFixture {
    GameObject& object = world.CreateGameObject("mover");
    Transform& transform = object.transform();
    float clock = 0;

    /// Ticks up to the absolute time `t`.
    void At(float t) {
        // Times must not go backwards within a run, or the delta turns negative.
        Tick(t - clock);
        clock = t;
    }
};

TEST_F(Motion, PunchWigglesWithGrowingSegmentsAndEndsWhereItStarted) {
    transform.SetLocalPosition({0, 3, 0});
    PunchPosition(transform, {0, 1, 0}, 1);
    // Ten segments last 1/55, 2/55 and so on, adding up to 1 s, so they end at 2/110, 6/110 and
    // 12/110. Their ends alternate in sign and lose a tenth each time: 1, -0.9, 0.8. The first
    // sample is half way through the first segment, where easing out gives 0.75.
    const std::pair<float, float> samples[] = {
        {1 / 110.f, 0.75f}, {2 / 110.f, 1}, {6 / 110.f, -0.9f}, {12 / 110.f, 0.8f}};
    for (const auto& [t, y] : samples) {
        At(t);
        EXPECT_NEAR(transform.localPosition().y - 3, y, Tolerance) << "at " << t;
    }
    At(1);
    // Compared exactly: the punch must leave no rounding drift behind.
    EXPECT_EQ(transform.localPosition().y, 3);
}

TEST_F(Motion, PunchWithoutElasticityNeverCrossesTheStart) {
    PunchSettings settings;
    settings.elasticity = 0;
    Tween punch = PunchPosition(transform, {0, 1, 0}, 1, settings);
    while (punch.isActive()) {
        Tick(0.005f);
        EXPECT_GE(transform.localPosition().y, -Tolerance);
    }
    EXPECT_FALSE(PunchScale(transform, {1, 1, 1}, 0).isActive()) << "no duration, no tween";
}

TEST_F(Motion, ShakeOffsetsAlternateAndFadeOut) {
    for (bool fadeOut : {true, false}) {
        SCOPED_TRACE(fadeOut ? "fading" : "steady");
        // A fixed seed keeps the directions the same from run to run.
        Random random(7);
        transform.SetLocalPosition({1, 1, 1});
        ShakeSettings settings;
        settings.strength = 2;
        settings.randomness = 0;
        settings.fadeOut = fadeOut;
        // The expected offsets make no allowance for InBack, so the ease must not alter where the
        // shake stands at the segment ends.
        ShakePosition(transform, 1, settings, &random).SetEase(Ease::InBack);
        // Segment ends: growing as (i + 1) / 55 when fading, tenths otherwise.
        float end = 0;
        Vector3 previous(0);
        for (int i = 0; i < 10; ++i) {
            end = fadeOut ? end + static_cast<float>(i + 1) / 55 : static_cast<float>(i + 1) / 10;
            At(end);
            const Vector3 offset = transform.localPosition() - Vector3(1);
            EXPECT_NEAR(offset.z, 0, Tolerance);
            // The last segment returns to the start, so the length formula below, which would give
            // 0.2 for it when fading, does not apply.
            if (i == 9) {
                EXPECT_NEAR(glm::length(offset), 0, Tolerance) << "ends where it started";
                break;
            }
            // For i = 3 when fading, the segment ends at 10/55 and the offset is 2 * 0.7 = 1.4
            // long.
            EXPECT_NEAR(glm::length(offset), fadeOut ? 2 * (1 - i / 10.f) : 2, 1e-3f) << "segment " << i;
            if (i > 0) {
                EXPECT_LT(glm::dot(offset, previous), 0) << "each jitter reverses the last";
            }
            previous = offset;
        }
        clock = 0;
        // The summed ends may stop a hair short of 1, so this lets the shake finish before the
        // next pass sets the position.
        Tick(0.1f);
    }
}

TEST_F(Motion, JumpFollowsParabolasOverTheDrift) {
    Jump(transform, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    // Two jumps of height 2 take half a second each. At 0.125 the first is a quarter through: 4 *
    // 2 * 0.25 * 0.75 = 1.5.
    const std::pair<float, Vector3> samples[] = {
        {0.125f, {0.5f, 1.5f, 0}}, {0.25f, {1, 2, 0}}, {0.5f, {2, 0, 0}}, {1, {4, 0, 0}}};
    for (const auto& [t, p] : samples) {
        At(t);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(transform.position()[i], p[i], Tolerance) << "at " << t;
    }
}

TEST_F(Motion, JumpTakesTheDefaultEaseAndARisingEnd) {
    Jump(transform, {4, 0, 0}, 2, 2, 1);
    At(0.5f);
    // The default ease turns 0.5 into 0.75, so x is 4 * 0.75 = 3 and the second jump is at its
    // top, y = 2.
    EXPECT_NEAR(transform.position().x, 3, Tolerance);
    EXPECT_NEAR(transform.position().y, 2, Tolerance);

    GameObject& other = world.CreateGameObject("riser");
    Jump(other.transform(), {4, 1, 0}, 2, 2, 1).SetEase(Ease::Linear);
    clock = 0;
    At(0.25f);
    // The peak of 2 plus the rise towards y = 1, which eases out even under a linear ease: 1 -
    // 0.75 * 0.75 = 0.4375.
    EXPECT_NEAR(other.transform().position().y, 2.4375f, Tolerance);
}

TEST_F(Motion, PathRunsAtConstantSpeedToItsLastPoint) {
    Tween path = TweenPath(transform, {{1, 0, 0}, {2, 0, 0}}, 4).SetSpeedBased().SetEase(Ease::Linear);
    // A speed-based duration is known only once the tween has started, so a tiny tick comes first.
    At(0.001f);
    EXPECT_NEAR(path.Duration(), 0.5f, 1e-3f) << "2 units at 4 per second";
    At(0.25f);
    EXPECT_NEAR(transform.position().x, 1, 1e-3f);
    At(0.5f);
    EXPECT_EQ(transform.position(), Vector3(2, 0, 0));

    GameObject& uneven = world.CreateGameObject("uneven");
    // The segments are 1 and 9 long. Half the distance is x = 5, while half the segments would be
    // x = 1.
    TweenPath(uneven.transform(), {{1, 0, 0}, {10, 0, 0}}, 1).SetEase(Ease::Linear);
    clock = 0;
    At(0.5f);
    const float x = uneven.transform().position().x;
    EXPECT_GE(x, 4.8f) << "half the arc length, not half the segments";
    EXPECT_LE(x, 5.0f);
}

TEST_F(Motion, PathFromItsFirstPointFacesAlongItFromTheFirstTick) {
    // The object already stands on the first point, so the stretch from it to that point has no
    // length and gives no direction to face.
    transform.SetPosition({0, 0, 0});
    PathSettings settings;
    settings.lookAhead = 0.01f;
    TweenPath(transform, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1, settings).SetEase(Ease::Linear);
    At(0.01f);
    EXPECT_NEAR(transform.forward().x, 1, Tolerance) << "faces along the path from the first tick";
    At(0.5f);
    EXPECT_NEAR(transform.position().x, 1, 1e-3f);
    At(1);
    EXPECT_NEAR(transform.forward().x, 1, Tolerance) << "keeps facing along the end tangent";
}

} // namespace
