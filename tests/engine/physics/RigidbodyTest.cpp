/*
 * Sets up bodies and colliders through their components, advances the world in steps of 0.02 s and
 * reads back transforms, velocities and sleep state. The bounds come from gravity of 9.81 and from
 * the ground's top at y = 0, on which a unit box rests with its centre at 0.5. Many checks read
 * the transform and the body separately, because the two must agree after moves made from either
 * side. Tests that loop over cases destroy their object at the end of a pass, since the passes
 * share one world.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, DynamicBodyFallsAndRestsOnTheGround) {
    GameObject& crate = Object("Crate", {0.5f, 3, -1});
    Rigidbody& body = Body(crate);
    Box(crate);
    // Ten steps are 0.2 s, which takes the crate down by about 0.22 and up to a speed of about
    // 1.96, well past both bounds.
    Steps(10);
    EXPECT_LT(crate.transform().position().y, 2.9f);
    EXPECT_LT(body.velocity().y, -1.0f);
    Steps(140);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 0.5f, 0.01f);
    EXPECT_NEAR(crate.transform().position().z, -1.0f, 0.01f);
    EXPECT_LT(glm::length(body.velocity()), 0.01f);
}

TEST_F(RigidbodyTest, ABodyAtRestSleepsASecondAfterItStopsAndAPushWakesIt) {
    GameObject& crate = Object("Crate", {0, 0.5f, 0});
    Rigidbody& body = Body(crate);
    Box(crate);
    // The crate starts with its underside on the ground, so its time at rest counts from the first
    // step. The two checks, after 40 and 65 steps, bracket the one second.
    Steps(40);
    EXPECT_FALSE(body.isSleeping()) << "0.8 s at rest";
    Steps(25);
    EXPECT_TRUE(body.isSleeping()) << "1.3 s at rest";
    body.AddForce({0, 0, 5}, ForceMode::Impulse);
    EXPECT_FALSE(body.isSleeping());
    Steps(1);
    // At a mass of 1 the push gives 5 per second, or 0.1 in one step; the bound leaves half of
    // that for friction.
    EXPECT_GT(crate.transform().position().z, 0.05f);
}

TEST_F(RigidbodyTest, BodiesPutToSleepInTheAirStayTillWokenAndAWakeBeforeTheStepWins) {
    // A pair joined together, put to sleep before the world has built them or their joint.
    GameObject& crate = Object("Crate", {0, 3, 0});
    Rigidbody& body = Body(crate);
    Box(crate);
    GameObject& hanging = Object("Hanging", {0, 2, 0});
    Rigidbody& other = Body(hanging);
    Box(hanging);
    hanging.AddComponent<FixedJoint>().SetConnectedBody(&body);
    // The request has to outlast the building of the bodies and of the joint between them, either
    // of which could otherwise wake the pair in the first step.
    body.Sleep();
    other.Sleep();
    GameObject& woken = Object("Woken", {3, 3, 0});
    Rigidbody& changedItsMind = Body(woken);
    Box(woken);
    changedItsMind.Sleep();
    changedItsMind.WakeUp();
    Steps(50);
    EXPECT_TRUE(body.isSleeping() && other.isSleeping());
    // Exact on purpose: even one step of gravity would lower the crate by about 0.004 and fail
    // this.
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3);
    EXPECT_FLOAT_EQ(hanging.transform().position().y, 2);
    EXPECT_LT(woken.transform().position().y, 2.5f);
    // Only the lower body is woken, yet both must fall: a sleeping partner may not hold its
    // neighbour up through the joint.
    other.WakeUp();
    Steps(20);
    EXPECT_LT(crate.transform().position().y, 2.9f);
    EXPECT_LT(hanging.transform().position().y, 1.9f);
}

// An impulse is divided by the mass, so 200 on a mass of 4 gives 50, while a velocity change gives
// 200 whatever the mass.
TEST_F(RigidbodyTest, ImpulsesAndVelocityChangesActAtOnceOnTheCentreOfMass) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 expected;
    };
    const Case cases[] = {
        {ForceMode::Impulse, 1, {0, 200, -200}},
        {ForceMode::Impulse, 4, {0, 50, -50}},
        {ForceMode::VelocityChange, 4, {0, 200, -200}},
    };
    for (const Case& c : cases) {
        GameObject& object = Object("Thrown", {0, 5, 0});
        Rigidbody& body = Body(object, c.mass);
        // Off-centre collider: the impulse acts on the centre of mass, so nothing spins.
        Box(object).SetCenter({0.3f, 0, 0});
        Steps(1);
        // The step before has already added gravity's 0.196 to the velocity; clearing it lets the
        // expected values be exactly those of the push.
        body.SetVelocity(Vector3(0));
        body.AddForce({0, 200, -200}, c.mode);
        // Read before the next step, so a push that was merely queued would fail here.
        EXPECT_NEAR(body.velocity().y, c.expected.y, 1e-3f);
        EXPECT_NEAR(body.velocity().z, c.expected.z, 1e-3f);
        Steps(1);
        EXPECT_NEAR(body.velocity().y, c.expected.y - 9.81f * 0.02f, 1e-3f);
        EXPECT_NEAR(body.velocity().z, c.expected.z, 1e-3f);
        EXPECT_LT(glm::length(body.angularVelocity()), 1e-4f);
        world.DestroyImmediate(object);
    }
}

TEST_F(RigidbodyTest, FreezingTheVerticalPositionHoldsYWhileXAndZMove) {
    GameObject& object = Object("Anchored", {0, 2, 0});
    Rigidbody& body = Body(object);
    Box(object);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY);
    // The 5 upwards, the later impulse of 100 and gravity must all be without effect on y, while x
    // covers 3 per second for two halves of a second, which makes 3.
    body.SetVelocity({3, 5, -2});
    Steps(25);
    body.AddForce({0, 100, 50}, ForceMode::Impulse);
    Steps(25);
    const Vector3 at = object.transform().position();
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_NEAR(at.x, 3.0f, 0.01f);
    EXPECT_GT(at.z, 10.0f);
    // Once released, the body must start to fall. Had the vertical pushes been stored while y was
    // frozen, it would rise instead.
    body.SetConstraints(RigidbodyConstraints::None);
    Steps(10);
    EXPECT_LT(object.transform().position().y, 1.9f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsMovingParentAndPushes) {
    GameObject& slot = Object("Slot", {-3, 0.5f, 0});
    GameObject& pusher = Object("Pusher", {-3, 0.5f, 0}, &slot.transform());
    Rigidbody& kinematic = Body(pusher);
    kinematic.SetIsKinematic(true);
    Box(pusher);
    GameObject& crate = Object("Crate", {0, 0.5f, 0});
    Body(crate);
    Box(crate);
    for (int i = 0; i < 60; ++i) {
        // The slot alone is written. The pusher's own local position stays the same, so the body
        // has to notice that an ancestor moved.
        slot.transform().Translate({0.05f, 0, 0});
        Steps(1);
    }
    // The pusher went from x = -3 to 0; the crate in its way was shoved ahead of it.
    EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);
    // The pusher's front face ends at x = 0.5 and the crate is half a unit deep on its near side,
    // so its centre should be near 1.
    EXPECT_GT(crate.transform().position().x, 0.9f);
}

TEST_F(RigidbodyTest, WritingADynamicBodysTransformTeleportsIt) {
    GameObject& object = Object("Falling", {0, 10, 0});
    Rigidbody& body = Body(object);
    Box(object);
    Steps(20);
    const float speed = body.velocity().y;
    object.transform().SetPosition({5, 20, 0});
    Steps(1);
    EXPECT_NEAR(object.transform().position().x, 5, 1e-4f);
    // The teleport keeps the speed, and the step then runs from the new place: after 20 steps the
    // speed is about -3.92, becomes -4.12, and y ends near 19.92.
    EXPECT_NEAR(object.transform().position().y, 20 + (speed - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, speed - 9.81f * 0.02f, 1e-3f);
}

TEST_F(RigidbodyTest, DeepHierarchyCarriesItsBodiesAndAMoveUnderAShorterChainTeleports) {
    // Four levels above a kinematic and a floating dynamic body.
    Transform* at = &Object("Grandparent", {0, 5, 0}).transform();
    Transform& grandparent = *at;
    for (const char* name : {"Parent", "Holder"})
        at = &Object(name, at->position(), at).transform();
    Transform& holder = *at;
    GameObject& carried = Object("Carried", {0, 5, 0}, &holder);
    Body(carried).SetIsKinematic(true);
    Box(carried, Vector3(0.5f));
    GameObject& floating = Object("Floating", {4, 5, 0}, &holder);
    Rigidbody& body = Body(floating);
    body.SetUseGravity(false);
    Box(floating, Vector3(0.5f));
    // The bodies have to exist in the world before the moves, or they would simply be built at the
    // final place.
    Steps(2);

    // Several writes high up between two steps, one of them after a read below.
    grandparent.Translate({1, 0, 0});
    EXPECT_NEAR(carried.transform().position().x, 1, 1e-5f);
    // The read above may have brought cached positions up to date; this second write must still
    // reach the bodies below.
    grandparent.Translate({1, 0, 0});
    holder.parent()->Translate({0, 0, 3});
    Steps(1);
    // The writes add up over the levels: twice 1 in x from the top and 3 in z from the middle. The
    // centre of mass shows where the body is, apart from what the transform says.
    ExpectNear(carried.GetComponent<Rigidbody>()->worldCenterOfMass(), {2, 5, 3});
    ExpectNear(body.worldCenterOfMass(), {6, 5, 3});
    ExpectNear(floating.transform().position(), {6, 5, 3});

    // Far fewer writes above the new parent than above the old one.
    GameObject& shelf = Object("Shelf", {-10, 2, 0});
    // With false the local position (4, 0, 0) is kept, so the body jumps to -10 + 4 = -6 in x and
    // takes the shelf's height of 2.
    floating.transform().SetParent(&shelf.transform(), false);
    Steps(1);
    ExpectNear(floating.transform().position(), {-6, 2, 0});
    ExpectNear(body.worldCenterOfMass(), {-6, 2, 0});
    // A second step shows that the body does not go back to its old place once the move has been
    // taken in.
    Steps(1);
    ExpectNear(floating.transform().position(), {-6, 2, 0});
}

// Moving a parent carries its child bodies when the move is a write to a transform, but not when
// it comes from the parent's own simulation. Here the flyer goes 4 units in 200 steps, and the
// crate must stay at 3 although its local position has to change for that.
TEST_F(RigidbodyTest, BodyAtRestBelowAMovingBodyKeepsItsPlace) {
    GameObject& flyer = Object("Flyer", {0, 5, 0});
    Rigidbody& parent = Body(flyer);
    parent.SetUseGravity(false);
    Box(flyer);
    GameObject& crate = Object("Crate", {3, 0.5f, 0}, &flyer.transform());
    Rigidbody& child = Body(crate);
    Box(crate);
    parent.SetVelocity({1, 0, 0});
    Steps(200);
    // The crate fell asleep on the ground while the object above it flew on for two metres.
    ASSERT_TRUE(child.isSleeping());
    EXPECT_NEAR(flyer.transform().position().x, 4, 0.01f);
    EXPECT_NEAR(crate.transform().position().x, 3, 0.01f);
    EXPECT_NEAR(child.worldCenterOfMass().x, 3, 0.01f);
}

TEST_F(RigidbodyTest, DisabledOrHiddenBodyLeavesTheWorldAndReturnsWithItsVelocity) {
    for (const bool hideObject : {false, true}) {
        GameObject& object = Object("Paused", {0, 10, 0});
        Rigidbody& body = Body(object);
        Box(object);
        Steps(10);
        const Vector3 at = object.transform().position();
        const Vector3 velocity = body.velocity();
        if (hideObject)
            object.SetActive(false);
        else
            body.SetEnabled(false);
        Steps(10);
        // Exact equality: while it is out of the world, the body may not be moved by even a
        // rounding error.
        EXPECT_EQ(object.transform().position(), at);
        if (hideObject)
            object.SetActive(true);
        else
            body.SetEnabled(true);
        // Checked before a step is taken, so the velocity must be back as soon as the body is
        // enabled or its object shown.
        EXPECT_EQ(body.velocity(), velocity);
        Steps(1);
        EXPECT_LT(object.transform().position().y, at.y);
        world.DestroyImmediate(object);
    }
}

TEST_F(RigidbodyTest, KinematicBodyMadeDynamicFallsFromRest) {
    GameObject& object = Object("Unit", {0, 3, 0});
    Rigidbody& body = Body(object);
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    Box(object);
    for (int i = 0; i < 10; ++i) {
        // Moving 0.2 a step amounts to 10 per second along -z. None of that may turn into velocity
        // when the body becomes dynamic.
        object.transform().Translate({0, 0, -0.2f});
        Steps(1);
    }
    EXPECT_NEAR(object.transform().position().y, 3, 1e-5f);
    body.SetUseGravity(true);
    body.SetIsKinematic(false);
    EXPECT_EQ(body.velocity(), Vector3(0));
    Steps(1);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0, 1e-4f);
    Steps(150);
    EXPECT_NEAR(object.transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenShapeTheirParentsBody) {
    GameObject& cart = Object("Cart", {0, 2, 0});
    Rigidbody& body = Body(cart);
    GameObject& left = Object("Left", {-1, 2, 0}, &cart.transform());
    GameObject& right = Object("Right", {1, 2, 0}, &cart.transform());
    BoxCollider& leftBox = Box(left, {0.5f, 0.5f, 0.5f});
    Box(right, {0.5f, 0.5f, 0.5f});
    Steps(1);
    EXPECT_EQ(leftBox.attachedRigidbody(), &body);
    // The cart has no collider of its own; equal boxes at -1 and 1 balance its centre of mass at x
    // = 0.
    EXPECT_NEAR(body.worldCenterOfMass().x, 0, 1e-4f);
    Steps(150);
    // It rests on both feet, level, at the boxes' half height.
    EXPECT_NEAR(left.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(right.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(cart.transform().position().x, 0, 0.01f);
    // A static box moved under the cart becomes part of it and rides along.
    GameObject& load = Object("Load", {0, 3, 0});
    BoxCollider& loadBox = Box(load, {0.5f, 0.5f, 0.5f});
    Steps(1);
    // The box must first be static, so that the later check shows a change of owner and not its
    // first attachment.
    EXPECT_EQ(loadBox.attachedRigidbody(), nullptr);
    load.transform().SetParent(&cart.transform());
    Steps(1);
    EXPECT_EQ(loadBox.attachedRigidbody(), &body);
    // So does one whose holder is moved under the cart.
    GameObject& holder = Object("Holder", {0, 3, 0.3f});
    GameObject& crate = Object("Crate", {0, 3, 0.3f}, &holder.transform());
    BoxCollider& crateBox = Box(crate, {0.5f, 0.5f, 0.5f});
    Steps(1);
    // The crate's direct parent stays the same here; the change lies one level further up, and its
    // collider must still find the new body.
    holder.transform().SetParent(&cart.transform());
    Steps(1);
    EXPECT_EQ(crateBox.attachedRigidbody(), &body);
    // At 5 per second less gravity, ten steps lift the cart by about 0.78. From a height of 3 that
    // passes 3.5, whereas boxes left static would stay where they are.
    body.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_GT(load.transform().position().y, 3.5f);
    EXPECT_GT(crate.transform().position().y, 3.5f);
}

TEST_F(RigidbodyTest, BodyAddedAfterItsCollidersTakesThemOver) {
    GameObject& crate = Object("Crate", {0, 3, 0});
    BoxCollider& own = Box(crate);
    GameObject& lid = Object("Lid", {0, 3.6f, 0}, &crate.transform());
    BoxCollider& lidBox = Box(lid, {1, 0.2f, 1});
    Steps(2);
    // Colliders without a body stand still in the air, which proves they were already in the world
    // as static shapes when the body arrives.
    EXPECT_NEAR(crate.transform().position().y, 3, 1e-5f);
    Rigidbody& body = Body(crate);
    Steps(1);
    EXPECT_EQ(own.attachedRigidbody(), &body);
    EXPECT_EQ(lidBox.attachedRigidbody(), &body);
    Steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // The lid keeps its offset of 0.6 above the crate's centre: 0.5 + 0.6 = 1.1.
    EXPECT_NEAR(lid.transform().position().y, 1.1f, 0.02f);
}

} // namespace
} // namespace physics_test
