/*
 * Checks the tween shortcuts for a Transform: rotating, moving, scaling and looking at a point.
 * The tests run them on a single object by hand-made ticks and read the transform back, half way
 * or at the end.
 */
#include "engine/tween/TransformTweens.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using tweentest::Tolerance;

struct Shortcuts : tweentest::TweenFixture {
    GameObject& object = world.CreateGameObject("target");
    Transform& transform = object.transform();
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = Tolerance) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST_F(Shortcuts, RotateGoesTheShortestWay) {
    struct Case {
        float from, to, halfway;
    };
    // The turn from 350 to 10 is 20 degrees through 0, and from 0 to 270 it is 90 backwards, so
    // 315 half way. At exactly 180 both ways are equal and the positive one is expected.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {0, 180, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        transform.SetEulerAngles({0, c.from, 0});
        Tween tween = TweenRotate(transform, {0, c.to, 0}, 1).SetEase(Ease::Linear);
        Tick(0.5f);
        // Rotations are compared rather than angles, since one rotation can be written as
        // different angles.
        EXPECT_TRUE(math::SameRotation(transform.rotation(), math::Euler({0, c.halfway, 0})))
            << "yaw " << transform.eulerAngles().y;
        tween.Kill();
    }
}

TEST_F(Shortcuts, AnAxisMoveWritesOnlyItsAxis) {
    transform.SetPosition({0, 2, 0});
    TweenMoveX(transform, 10, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 4; ++i) {
        Vector3 p = transform.position();
        // Something else sets z to 7 during the tween. If the tween wrote the whole vector, z
        // would fall back to its starting 0.
        transform.SetPosition({p.x, p.y, 7});
        Tick(0.25f);
    }
    ExpectNear(transform.position(), {10, 2, 7});
}

TEST_F(Shortcuts, SpeedBasedMovesMeasureTheirDistance) {
    Tween move = TweenMove(transform, {3, 4, 0}, 2).SetSpeedBased().SetEase(Ease::Linear);
    // The distance is 5, and at 2 per second that takes 2.5 s, so the move is still active at 2.4.
    Tick(2.4f);
    EXPECT_TRUE(move.isActive());
    Tick(0.1f);
    EXPECT_FALSE(move.isActive());
    ExpectNear(transform.position(), {3, 4, 0});

    transform.SetPosition({0, 4, 0});
    Tween axis = TweenMoveX(transform, 6, 2).SetSpeedBased();
    Tick(0.01f);
    EXPECT_NEAR(axis.Duration(), 3, Tolerance) << "only the x distance counts";
    axis.Kill();

    // No distance means no duration: one tick runs the tween through its whole life, with each
    // callback once.
    Tween still = TweenMove(transform, transform.position(), 2).SetSpeedBased();
    Record(still);
    Tick(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
}

TEST_F(Shortcuts, ScaleAndLookAt) {
    TweenScale(transform, 3, 1);
    TweenLookAt(transform, {5, 0, 0}, 1);
    Tick(1);
    ExpectNear(transform.localScale(), {3, 3, 3});
    ExpectNear(transform.forward(), {1, 0, 0});
}

} // namespace
