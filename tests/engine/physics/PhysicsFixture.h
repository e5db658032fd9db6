#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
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

/// An 11-body humanoid: hip, chest, head, two upper arms, two forearms, two thighs, two shins, each limb a
/// child of the one it hangs from and joined to it by a spring joint.
struct Ragdoll {
    GameObject* root = nullptr;
    std::vector<Rigidbody*> bodies;
    std::vector<ConfigurableJoint*> joints;
    /// Each joint's point in its connected body's local space, taken when built.
    std::vector<Vector3> anchorsOnParent;

    Rigidbody& hip() const { return *bodies[0]; }
    Rigidbody& leftHand() const { return *bodies[5]; }
    Rigidbody& rightHand() const { return *bodies[6]; }

    static Ragdoll Build(World& world, const Vector3& at, Transform* parent = nullptr, float spring = 200) {
        struct Part {
            const char* name;
            int parent;
            Vector3 position;
            Vector3 size;
            float mass;
            Vector3 joint;
        };
        static const Part parts[] = {
            {"Hip", -1, {0, 1.0f, 0}, {0.30f, 0.20f, 0.20f}, 3, {}},
            {"Chest", 0, {0, 1.35f, 0}, {0.34f, 0.36f, 0.20f}, 3, {0, 1.15f, 0}},
            {"Head", 1, {0, 1.70f, 0}, {0.20f, 0.22f, 0.20f}, 1, {0, 1.57f, 0}},
            {"UpperArmL", 1, {-0.32f, 1.45f, 0}, {0.26f, 0.10f, 0.10f}, 0.6f, {-0.18f, 1.45f, 0}},
            {"UpperArmR", 1, {0.32f, 1.45f, 0}, {0.26f, 0.10f, 0.10f}, 0.6f, {0.18f, 1.45f, 0}},
            {"HandL", 3, {-0.60f, 1.45f, 0}, {0.26f, 0.09f, 0.09f}, 0.5f, {-0.46f, 1.45f, 0}},
            {"HandR", 4, {0.60f, 1.45f, 0}, {0.26f, 0.09f, 0.09f}, 0.5f, {0.46f, 1.45f, 0}},
            {"ThighL", 0, {-0.10f, 0.68f, 0}, {0.12f, 0.40f, 0.12f}, 1.5f, {-0.10f, 0.90f, 0}},
            {"ThighR", 0, {0.10f, 0.68f, 0}, {0.12f, 0.40f, 0.12f}, 1.5f, {0.10f, 0.90f, 0}},
            {"ShinL", 7, {-0.10f, 0.26f, 0}, {0.10f, 0.40f, 0.10f}, 1, {-0.10f, 0.47f, 0}},
            {"ShinR", 8, {0.10f, 0.26f, 0}, {0.10f, 0.40f, 0.10f}, 1, {0.10f, 0.47f, 0}},
        };
        Ragdoll ragdoll;
        ragdoll.root = &world.CreateGameObject("Enemy", parent);
        ragdoll.root->transform().SetPosition(at);
        std::vector<GameObject*> objects;
        for (const Part& part : parts) {
            Transform& holder =
                part.parent < 0 ? ragdoll.root->transform() : objects[part.parent]->transform();
            GameObject& limb = world.CreateGameObject(part.name, &holder);
            limb.transform().SetPosition(at + part.position);
            objects.push_back(&limb);
            auto& body = limb.AddComponent<Rigidbody>();
            body.SetMass(part.mass);
            if (part.size.y > part.size.x * 2) {
                auto& capsule = limb.AddComponent<CapsuleCollider>();
                capsule.SetRadius(part.size.x / 2);
                capsule.SetHeight(part.size.y);
            } else {
                limb.AddComponent<BoxCollider>().SetSize(part.size);
            }
            ragdoll.bodies.push_back(&body);
            if (part.parent < 0) continue;
            auto& joint = limb.AddComponent<ConfigurableJoint>();
            joint.SetConnectedBody(ragdoll.bodies[part.parent]);
            joint.SetAnchor(part.joint - part.position);
            const JointDrive drive{spring, spring / 20, std::numeric_limits<float>::max()};
            joint.SetAngularXDrive(drive);
            joint.SetAngularYZDrive(drive);
            ragdoll.joints.push_back(&joint);
            ragdoll.anchorsOnParent.push_back(
                objects[part.parent]->transform().InverseTransformPoint(at + part.joint));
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
