/*
 * Builds one three-bone ragdoll twice from the same table, first with a kinematic root bone and
 * then fully dynamic, and compares the returned parts with the table index by index. No step is
 * run, so the checks see the parts exactly as Build leaves them.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace physics_test {
namespace {

// A hip, a leg hanging from it and a foot from the leg: the foot's parent is not the root, so a bone placed
// by the wrong parent's position shows.
constexpr RagdollBone Bones[] = {
    {"Hip", -1, {0, 1.0f, 0}, {0.3f, 0.2f, 0.2f}, 3, {}},
    {"Leg", 0, {0.1f, 0.6f, 0}, {0.1f, 0.4f, 0.1f}, 1.5f, {0.1f, 0.8f, 0}},
    {"Foot", 1, {0.1f, 0.3f, 0.1f}, {0.1f, 0.1f, 0.3f}, 0.5f, {0.1f, 0.4f, 0}},
};

TEST_F(PhysicsFixture, BuildPlacesEachBoneInTheRootsSpaceUnderItsParentAndJoinsItThere) {
    GameObject& root = Object("Enemy", {5, 0, -2});
    // The quarter turn makes root space differ from world space: the leg's (0.1, 0.6, 0) must land
    // at (5, 0.6, -2.1), not at (5.1, 0.6, -2).
    root.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    const JointDrive drive{120, 6, 50};
    for (const bool standing : {true, false}) {
        SCOPED_TRACE(standing ? "kinematic root, 4 iterations" : "dynamic root, default iterations");
        const RagdollSettings settings{Bones, drive, standing ? 4 : 0, standing};
        const RagdollParts parts = settings.Build(root);
        ASSERT_EQ(parts.bodies.size(), 3u);
        EXPECT_EQ(parts.objects[0]->transform().parent(), &root.transform());
        EXPECT_EQ(parts.objects[2]->transform().parent(), &parts.objects[1]->transform());
        EXPECT_EQ(parts.objects[2]->name, "Foot");
        for (std::size_t i = 0; i < 3; ++i) {
            ExpectNear(parts.objects[i]->transform().position(),
                       root.transform().TransformPoint(Bones[i].position));
            EXPECT_FLOAT_EQ(parts.bodies[i]->mass(), Bones[i].mass);
            EXPECT_EQ(parts.bodies[i]->isKinematic(), standing && i == 0);
            EXPECT_EQ(parts.bodies[i]->solverIterations(), standing ? 4 : 0);
        }
        // Only the leg is long enough to be a capsule.
        EXPECT_EQ(parts.objects[0]->GetComponent<CapsuleCollider>(), nullptr);
        ASSERT_NE(parts.objects[1]->GetComponent<CapsuleCollider>(), nullptr);
        // Half of the leg's 0.1 width. The foot's longest side is three times its next one and
        // still gives a box.
        EXPECT_FLOAT_EQ(parts.objects[1]->GetComponent<CapsuleCollider>()->radius(), 0.05f);
        ExpectNear(parts.objects[2]->GetComponent<BoxCollider>()->size(), Bones[2].size);

        EXPECT_EQ(parts.joints[0], nullptr);
        for (std::size_t i = 1; i < 3; ++i) {
            const ConfigurableJoint& joint = *parts.joints[i];
            EXPECT_EQ(joint.connectedBody(), parts.bodies[static_cast<std::size_t>(Bones[i].parent)]);
            // The anchor is in the joint object's own space, so both points are compared in the
            // world. The leg's joint at height 0.8 is its top end: centre 0.6 plus half of 0.4.
            ExpectNear(joint.transform().TransformPoint(joint.anchor()),
                       root.transform().TransformPoint(Bones[i].joint));
            EXPECT_FLOAT_EQ(joint.angularXDrive().positionSpring, 120);
            EXPECT_FLOAT_EQ(joint.angularYZDrive().maximumForce, 50);
        }
    }
}

} // namespace
} // namespace physics_test
