/*
 * Pins the rotation conventions that other code relies on: angles in degrees, a positive yaw
 * turning forward toward right, a positive pitch turning it down, and the order in which the three
 * turns combine.
 */
#include "engine/core/Math.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

TEST(Rotation, EulerTurnsYawTowardRightPitchDownAndRollsZThenXThenY) {
    ExpectNear(math::Euler({0, 90, 0}) * math::Forward, {1, 0, 0});
    ExpectNear(math::Euler({90, 0, 0}) * math::Forward, {0, -1, 0});
    ExpectNear(math::Euler({0, 0, 90}) * math::Right, {0, 1, 0});
    // z first, then x, then y.
    const Quaternion composed = math::Euler({0, 90, 0}) * math::Euler({90, 0, 0}) * math::Euler({0, 0, 90});
    // Compared as rotations, since a quaternion and its negation turn vectors alike.
    EXPECT_TRUE(math::SameRotation(math::Euler({90, 90, 90}), composed));
    ExpectNear(math::Euler({0, 180, 0}) * math::Forward, {0, 0, -1});
}

TEST(Rotation, EulerAnglesRoundTripInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 10, 0}, {0, 270, 0}, {45, 180, 300}, {89, 0, 0}};
    for (const Vector3& angles : cases) {
        const Vector3 back = math::EulerAngles(math::Euler(angles));
        // Different angle triples can describe one rotation, so the rotations are compared, not
        // the angles.
        EXPECT_TRUE(math::SameRotation(math::Euler(back), math::Euler(angles)))
            << angles.x << "," << angles.y << "," << angles.z;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
    ExpectNear(math::EulerAngles(math::Euler({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

TEST(Rotation, LookRotationPutsForwardOnTheDirection) {
    ExpectNear(math::LookRotation({1, 0, 0}) * math::Forward, {1, 0, 0});
    ExpectNear(math::LookRotation({1, 0, 0}) * math::Up, {0, 1, 0});
    ExpectNear(math::LookRotation({0, 1, 0}) * math::Forward, {0, 1, 0}); // parallel to up
    // A zero vector gives no direction to look along; the identity is expected.
    EXPECT_TRUE(math::SameRotation(math::LookRotation({0, 0, 0}), Quaternion(1, 0, 0, 0)));
}

} // namespace
