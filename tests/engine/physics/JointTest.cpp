#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Scene.h"

#include <functional>

namespace physics_test {
namespace {

class JointTest : public PhysicsFixture {
protected:
    /// An arm of 1 kg, 1 m long, hanging from a kinematic shoulder at (0, 3, 0) and held out level
    /// along +x by its joint's drives.
    ConfigurableJoint& Arm(const JointDrive& drive) {
        GameObject& shoulder = Object("Shoulder", {0, 3, 0});
        Body(shoulder).SetIsKinematic(true);
        arm = &Object("Arm", {0.5f, 3, 0});
        Body(*arm);
        Box(*arm, {1, 0.1f, 0.1f});
        auto& joint = arm->AddComponent<ConfigurableJoint>();
        joint.SetConnectedBody(shoulder.GetComponent<Rigidbody>());
        joint.SetAnchor({-0.5f, 0, 0});
        joint.SetAngularXDrive(drive);
        joint.SetAngularYZDrive(drive);
        return joint;
    }

    GameObject* arm = nullptr;
};

TEST_F(JointTest, RagdollJoinedBySpringJointsStaysConnectedUnderGravityAndSettles) {
    Ragdoll ragdoll = Ragdoll::Build(world, {0, 0.05f, 0});
    ASSERT_EQ(ragdoll.bodies.size(), 11u);
    Steps(1);
    for (ConfigurableJoint* joint : ragdoll.joints)
        EXPECT_TRUE(joint->isActive());
    // Thrown as a dead enemy is: up and back.
    ragdoll.hip().AddForce({0, 200, -200}, ForceMode::Impulse);
    // The kick and the landing at some 20 m/s stretch the joints for a step or two; they never come apart.
    Steps(10);
    float worstGap = 0;
    for (int i = 0; i < 440; ++i) {
        Steps(1);
        worstGap = std::max(worstGap, ragdoll.WorstJointGap());
    }
    EXPECT_LT(worstGap, 0.3f);
    EXPECT_LT(ragdoll.WorstJointGap(), 0.02f);
    EXPECT_LT(ragdoll.FastestSpeed(), 0.01f);
    EXPECT_LT(ragdoll.hip().transform().position().z, -30.0f);
    for (Rigidbody* body : ragdoll.bodies)
        EXPECT_GT(body->transform().position().y, 0.0f);
}

TEST_F(JointTest, SolverIterationsTakeTheLargerCountOfAJointsBodiesAndZeroGivesTheDefault) {
    // Each case throws a ragdoll in a world of its own; what it set shows in where the bodies are 3 s on.
    auto thrown = [](const std::function<void(Ragdoll&, int frame)>& set) {
        World other(std::make_unique<HeadlessClock>(0.02));
        GameObject& floor = other.CreateGameObject("Ground");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({1000, 1, 1000});
        Ragdoll ragdoll = Ragdoll::Build(other, {0, 0.05f, 0});
        set(ragdoll, 0);
        other.Frames(1);
        set(ragdoll, 1);
        ragdoll.hip().AddForce({0, 200, -200}, ForceMode::Impulse);
        other.Frames(150);
        return Physics(other).DebugDump();
    };
    auto each = [](Ragdoll& ragdoll, std::size_t from, int count) {
        for (std::size_t i = from; i < ragdoll.bodies.size(); ++i)
            ragdoll.bodies[i]->SetSolverIterations(count);
    };
    const std::string standard = thrown([](Ragdoll&, int) {});
    const std::string few = thrown([&](Ragdoll& r, int frame) {
        if (frame == 0) each(r, 0, 3);
    });
    EXPECT_NE(few, standard);
    // The hip (body 0) left at 0: its joints still take the limbs' count.
    EXPECT_EQ(thrown([&](Ragdoll& r, int frame) {
                  if (frame == 0) each(r, 1, 3);
              }),
              few);
    EXPECT_EQ(thrown([&](Ragdoll& r, int frame) {
                  if (frame == 0) each(r, 0, 3);
                  if (frame == 0) each(r, 0, 0);
              }),
              standard);
    // Changed on joints already built.
    EXPECT_NE(thrown([&](Ragdoll& r, int frame) {
                  if (frame == 1) each(r, 0, 3);
              }),
              standard);
}

TEST_F(JointTest, DrivesChangedAtRunTimeTakeEffect) {
    // An arm held out level by its spring droops once the spring is softened.
    ConfigurableJoint& joint = Arm({500, 20});
    Steps(50);
    EXPECT_GT(arm->transform().position().y, 2.95f);
    JointDrive soft = joint.angularYZDrive();
    soft.positionSpring = 0.5f;
    soft.positionDamper = 1;
    joint.SetAngularYZDrive(soft);
    joint.SetAngularXDrive(soft);
    Steps(100);
    EXPECT_LT(arm->transform().position().y, 2.7f);
    EXPECT_NEAR(glm::length(arm->transform().position() - Vector3(0, 3, 0)), 0.5f, 0.02f);
}

TEST_F(JointTest, MaximumForceCapsTheSpring) {
    // Gravity turns the arm with 4.9 N m; a stiff spring capped far below that lets it fall.
    Arm({500, 1, 0.5f});
    Steps(100);
    EXPECT_LT(arm->transform().position().y, 2.7f);
}

TEST_F(JointTest, DriveTurnsTheBodyToItsTargetInsideTheJointsFrame) {
    // Joined while yawed 90 degrees; the target pitches and rolls it about its own axes. The turns do not
    // commute, so a target taken in the world's frame, turned the wrong way or read in another axis
    // order ends elsewhere.
    GameObject& wheel = Object("Wheel", {0, 3, 0});
    wheel.transform().SetRotation(math::Euler({0, 90, 0}));
    Body(wheel).SetUseGravity(false);
    Box(wheel, {1, 0.2f, 0.6f});
    auto& joint = wheel.AddComponent<ConfigurableJoint>();
    joint.SetAngularXDrive({40, 4});
    joint.SetAngularYZDrive({40, 4});
    const Quaternion target = math::Euler({40, 0, 25});
    joint.SetTargetRotation(target);
    Steps(300);
    const Quaternion expected = math::Euler({0, 90, 0}) * target;
    EXPECT_TRUE(math::SameRotation(wheel.transform().rotation(), expected, 1.0f))
        << math::Angle(wheel.transform().rotation(), expected) << " degrees off";
    ExpectNear(wheel.transform().position(), {0, 3, 0}, 1e-3f);
}

TEST_F(JointTest, BodyAsleepOnAKinematicBodyFollowsWhenItMoves) {
    GameObject& hook = Object("Hook", {0, 3, 0});
    Body(hook).SetIsKinematic(true);
    Box(hook, Vector3(0.2f));
    GameObject& load = Object("Load", {0, 2, 0});
    Rigidbody& body = Body(load);
    Box(load, Vector3(0.5f));
    load.AddComponent<FixedJoint>().SetConnectedBody(hook.GetComponent<Rigidbody>());
    Steps(200);
    ASSERT_TRUE(body.isSleeping());
    // The hook slides 2 m along x over a second, in steps that a rested load must not sleep through.
    for (int i = 0; i < 50; ++i) {
        hook.transform().Translate({0.04f, 0, 0});
        Steps(1);
    }
    Steps(25);
    EXPECT_NEAR(load.transform().position().x, 2, 0.05f);
    EXPECT_NEAR(load.transform().position().y, 2, 0.05f);
}

TEST_F(JointTest, FixedJointBreaksOnlyAboveItsBreakForce) {
    struct Case {
        float breakForce;
        bool breaks;
    };
    for (const Case c : {Case{std::numeric_limits<float>::infinity(), false}, Case{50, true}}) {
        GameObject& weight = Object("Weight", {0, 3, 0});
        Rigidbody& body = Body(weight, 100);
        Box(weight);
        auto& joint = weight.AddComponent<FixedJoint>();
        joint.SetBreakForce(c.breakForce);
        const Handle<FixedJoint> alive(&joint);
        Steps(5);
        body.AddForce({0, -5000, 3000}, ForceMode::Impulse);
        Steps(50);
        EXPECT_EQ(!alive, c.breaks);
        if (c.breaks)
            EXPECT_LT(weight.transform().position().y, 1.0f);
        else
            EXPECT_NEAR(weight.transform().position().y, 3, 0.05f);
        world.DestroyImmediate(weight);
    }
}

TEST_F(JointTest, DestroyingAFixedJointFreesTheBodiesAtOnce) {
    GameObject& left = Object("LeftHand", {-0.5f, 3, 0});
    Rigidbody& leftBody = Body(left);
    Box(left);
    left.AddComponent<FixedJoint>();
    GameObject& right = Object("RightHand", {0.5f, 3, 0});
    Body(right);
    Box(right);
    auto& link = right.AddComponent<FixedJoint>();
    link.SetConnectedBody(&leftBody);
    Steps(20);
    EXPECT_NEAR(right.transform().position().y, 3, 0.05f);
    world.DestroyImmediate(link);
    EXPECT_NE(Physics(world).DebugDump().find("1 joints"), std::string::npos) << Physics(world).DebugDump();
    Steps(20);
    EXPECT_LT(right.transform().position().y, 2.5f);
    EXPECT_NEAR(left.transform().position().y, 3, 0.05f);
}

TEST_F(JointTest, TearDownInAnyOrderLeavesNothingBehind) {
    // Body before its joint, connected body alone, the whole tree, and a scene unload.
    for (int order = 0; order < 4; ++order) {
        Scene& scene = world.scenes().GetActiveScene();
        Ragdoll ragdoll = Ragdoll::Build(world, {0, 0.05f, 0});
        Steps(3);
        if (order == 0) {
            world.DestroyImmediate(*ragdoll.bodies[1]);
            Steps(2);
            world.DestroyImmediate(*ragdoll.joints[0]);
        } else if (order == 1) {
            world.DestroyImmediate(ragdoll.hip());
            Steps(2);
            // The joints that hung on the hip are left inactive, not pinned to the world.
            for (const int i : {0, 6, 7})
                EXPECT_FALSE(ragdoll.joints[i]->isActive());
            EXPECT_TRUE(ragdoll.joints[1]->isActive());
        } else if (order == 2) {
            world.DestroyImmediate(*ragdoll.root);
        } else {
            while (scene.rootCount() > 1)
                world.DestroyImmediate(scene.GetRoot(scene.rootCount() - 1));
        }
        Steps(2);
        if (ragdoll.root && order < 2) world.DestroyImmediate(*ragdoll.root);
        Steps(1);
        EXPECT_NE(Physics(world).DebugDump().find("0 bodies, 1 colliders, 0 joints"), std::string::npos)
            << Physics(world).DebugDump();
    }
}

} // namespace
} // namespace physics_test
