#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HumanoidRig.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollSettings.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/ExpectNear.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

/// Records every trigger stay its object receives, as "<own object>:<other object>".
struct StayRecorder : Component {
    std::vector<std::string>* log = nullptr;
    int count = 0;
    void OnTriggerStay(Collider& other) override {
        ++count;
        if (log) log->push_back(gameObject().name + ":" + other.gameObject().name);
    }
};

/// A world whose frames are exactly one physics step (0.02 s) long, with a ground box whose top is y = 0.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : world(std::make_unique<HeadlessClock>(0.02)) {
        ground = &world.CreateGameObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>().SetSize({1000, 1, 1000});
    }

    GameObject& Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject& object = world.CreateGameObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    Rigidbody& Body(GameObject& object, float mass = 1) {
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
    BoxCollider& Box(GameObject& object, const Vector3& size = Vector3(1), bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    void Steps(int count) { world.Frames(count); }

    World world;
    GameObject* ground = nullptr;
};

/// The humanoid ragdoll (`HumanoidBones`) with a dynamic hip, each limb a child of the one it hangs from
/// and joined to it by a spring joint.
struct Ragdoll {
    GameObject* root = nullptr;
    std::vector<Rigidbody*> bodies;
    /// The limbs' joints, the hip having none.
    std::vector<ConfigurableJoint*> joints;
    /// Each joint's point in its connected body's local space, taken when built.
    std::vector<Vector3> anchorsOnParent;

    Rigidbody& hip() const { return *bodies[HumanoidHip]; }
    Rigidbody& leftHand() const { return *bodies[HumanoidHandL]; }
    Rigidbody& rightHand() const { return *bodies[HumanoidHandR]; }

    static Ragdoll Build(World& world, const Vector3& at, Transform* parent = nullptr, float spring = 200) {
        Ragdoll ragdoll;
        ragdoll.root = &world.CreateGameObject("Enemy", parent);
        ragdoll.root->transform().SetPosition(at);
        const RagdollSettings settings{HumanoidBones, {spring, spring / 20}};
        RagdollParts parts = settings.Build(*ragdoll.root);
        ragdoll.bodies = parts.bodies;
        for (std::size_t i = 0; i < parts.joints.size(); ++i) {
            if (!parts.joints[i]) continue;
            const RagdollBone& bone = HumanoidBones[i];
            ragdoll.joints.push_back(parts.joints[i]);
            ragdoll.anchorsOnParent.push_back(
                parts.objects[static_cast<std::size_t>(bone.parent)]->transform().InverseTransformPoint(
                    ragdoll.root->transform().TransformPoint(bone.joint)));
        }
        return ragdoll;
    }

    /// Largest distance between the two sides of any joint.
    float WorstJointGap() const {
        float worst = 0;
        for (std::size_t i = 0; i < joints.size(); ++i) {
            const Vector3 own = joints[i]->transform().TransformPoint(joints[i]->anchor());
            const Vector3 other = joints[i]->connectedBody()->transform().TransformPoint(anchorsOnParent[i]);
            worst = std::max(worst, glm::length(own - other));
        }
        return worst;
    }
    float FastestSpeed() const {
        float fastest = 0;
        for (Rigidbody* body : bodies)
            fastest = std::max(fastest, glm::length(body->velocity()));
        return fastest;
    }
};

} // namespace physics_test
