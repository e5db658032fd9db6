#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Rotation, EulerTurnsYawTowardRightPitchDownAndRollsZThenXThenY) {
    ExpectNear(math::Euler({0, 90, 0}) * math::Forward, {1, 0, 0});
    ExpectNear(math::Euler({90, 0, 0}) * math::Forward, {0, -1, 0});
    ExpectNear(math::Euler({0, 0, 90}) * math::Right, {0, 1, 0});
    // z first, then x, then y.
    const Quaternion composed = math::Euler({0, 90, 0}) * math::Euler({90, 0, 0}) * math::Euler({0, 0, 90});
    EXPECT_TRUE(math::SameRotation(math::Euler({90, 90, 90}), composed));
    ExpectNear(math::Euler({0, 180, 0}) * math::Forward, {0, 0, -1});
}

TEST(Rotation, EulerAnglesRoundTripInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 10, 0}, {0, 270, 0}, {45, 180, 300}, {89, 0, 0}};
    for (const Vector3& angles : cases) {
        const Vector3 back = math::EulerAngles(math::Euler(angles));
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
    EXPECT_TRUE(math::SameRotation(math::LookRotation({0, 0, 0}), Quaternion(1, 0, 0, 0)));
}

struct Tree : ::testing::Test {
    engine::World world;
    engine::Transform& parent = world.CreateGameObject("parent").transform();
    engine::Transform& child = world.CreateGameObject("child").transform();
    void SetUp() override {
        parent.SetPosition({10, 0, 0});
        parent.SetEulerAngles({0, 90, 0});
        parent.SetLocalScale(Vector3(2));
        child.SetPosition({0, 0, 5});
    }
};

TEST_F(Tree, SetParentKeepsWorldPlacementOrLocalValues) {
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {0, 0, 5});
    ExpectNear(child.lossyScale(), Vector3(1));
    EXPECT_EQ(parent.childCount(), 1u);
    EXPECT_EQ(&child.gameObject(), &parent.gameObject().GetChild(0));

    child.SetParent(nullptr, true);
    ExpectNear(child.position(), {0, 0, 5});

    child.SetParent(&parent, false);
    // Local (0, 0, 5) scaled by 2 and turned by the parent's yaw of 90: +z becomes +x.
    ExpectNear(child.localPosition(), {0, 0, 5});
    ExpectNear(child.position(), {20, 0, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.right(), {0, 0, -1});
}

TEST_F(Tree, MovingTheParentCarriesTheChildAndChangesItsVersion) {
    child.SetParent(&parent, true);
    const uint64_t before = child.version();
    parent.SetPosition({11, 0, 0});
    EXPECT_NE(child.version(), before);
    ExpectNear(child.position(), {1, 0, 5});
}

TEST_F(Tree, VersionGrowsWithEveryWriteAlsoWhenMovedUnderAShorterChain) {
    for (int i = 0; i < 10; ++i)
        parent.Translate({1, 0, 0});
    child.SetParent(&parent);
    const uint64_t underParent = child.version();
    child.SetParent(nullptr);
    const uint64_t detached = child.version();
    EXPECT_GT(detached, underParent);
    child.SetLocalPosition({0, 1, 0});
    EXPECT_GT(child.version(), detached);
}

TEST_F(Tree, LookAtTurnsForwardToTheTarget) {
    child.LookAt(Vector3(0, 0, 10));
    ExpectNear(child.forward(), {0, 0, 1});
    child.LookAt(parent);
    ExpectNear(child.forward(), glm::normalize(Vector3(10, 0, -5)));
    child.LookAt(child.position()); // no direction: unchanged
    ExpectNear(child.forward(), glm::normalize(Vector3(10, 0, -5)));
}

TEST_F(Tree, AnObjectCannotBecomeItsOwnDescendant) {
    child.SetParent(&parent);
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(world.log.Mentions("cannot become its own descendant"));
}

TEST_F(Tree, DeactivatingAParentHidesChildrenInHierarchy) {
    child.SetParent(&parent);
    parent.gameObject().SetActive(false);
    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    child.SetParent(nullptr);
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

TEST(Random, RangesAndSeeds) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.NextBits(), b.NextBits());
    engine::Random random(3);
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        const int value = random.Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(random.insideUnitCircle()), 1.0f + 1e-6f);
        sawTop = sawTop || value == 2;
    }
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(random.Range(5, 5), 5);
}

} // namespace
