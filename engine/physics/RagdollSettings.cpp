/*
 * Turns a bone table into a tree of game objects with bodies, colliders and spring joints. Build
 * goes through the table once, and each bone looks up its parent among the parts already made, so
 * a parent must stand before its children.
 */
#include "engine/physics/RagdollSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace engine {

RagdollParts RagdollSettings::Build(GameObject& root) const {
    RagdollParts parts;
    for (const RagdollBone& bone : bones) {
        const bool isRoot = bone.parent < 0;
        // For a root the cast of -1 gives a huge index, which is never used because `isRoot` is
        // tested first.
        const auto parentIndex = static_cast<std::size_t>(bone.parent);
        GameObject& parent = isRoot ? root : *parts.objects[parentIndex];
        const Vector3 parentAt = isRoot ? Vector3(0) : bones[parentIndex].position;
        GameObject& object = root.world().CreateGameObject(std::string(bone.name), &parent.transform());
        // Table positions are relative to `root`, local ones to the parent: a bone at y 1.5 under
        // one at y 1 gets 0.5.
        object.transform().SetLocalPosition(bone.position - parentAt);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(bone.mass);
        if (solverIterations > 0) body.SetSolverIterations(solverIterations);
        // Size (0.2, 0.5, 0.2) gives a capsule of radius 0.1 and height 0.5, as 0.5 exceeds 0.4; a
        // height of exactly 0.4 gives a box.
        if (bone.size.y > bone.size.x * 2) {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.SetRadius(bone.size.x / 2);
            capsule.SetHeight(bone.size.y);
        } else {
            object.AddComponent<BoxCollider>().SetSize(bone.size);
        }
        parts.objects.push_back(&object);
        parts.bodies.push_back(&body);
        if (isRoot) {
            if (kinematicRoot) body.SetIsKinematic(true);
            // The null entry keeps the joint list indexed like the bone table.
            parts.joints.push_back(nullptr);
            continue;
        }
        auto& joint = object.AddComponent<ConfigurableJoint>();
        joint.SetConnectedBody(parts.bodies[parentIndex]);
        joint.SetAnchor(bone.joint - bone.position);
        joint.SetAngularXDrive(drive);
        joint.SetAngularYZDrive(drive);
        parts.joints.push_back(&joint);
    }
    return parts;
}

} // namespace engine
