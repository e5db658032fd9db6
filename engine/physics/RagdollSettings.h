#pragma once

#include "engine/core/Math.h"
#include "engine/physics/JointDescription.h"

#include <span>
#include <vector>

namespace engine {

class ConfigurableJoint;
class GameObject;
class Rigidbody;

/// One body of a ragdoll, placed in the space of the object that carries the ragdoll.
struct RagdollBone {
    const char* name;
    /// Index of the bone it hangs from, earlier in the table; -1 for the root.
    int parent;
    Vector3 position;
    /// A bone more than twice as long as it is wide is a capsule, any other a box.
    Vector3 size;
    float mass;
    /// Where it hangs from its parent (unused for the root).
    Vector3 joint;
};

/// The bodies, colliders and joints that `RagdollSettings::Build` made, indexed like the bone table.
struct RagdollParts {
    std::vector<GameObject*> objects;
    std::vector<Rigidbody*> bodies;
    /// The spring joint to the parent; null for the root.
    std::vector<ConfigurableJoint*> joints;
};

/// How to make a ragdoll: its bone table and what every body and joint of it shares. The settings are
/// data a game keeps once; each `Build` makes a new ragdoll from them.
struct RagdollSettings {
    std::span<const RagdollBone> bones;
    /// Angular drive of every joint, towards the pose the ragdoll was built in.
    JointDrive drive;
    /// Solver iterations of every body; 0 keeps the bodies' default.
    int solverIterations = 0;
    /// A kinematic root carries the rest (a standing body); a dynamic one falls with it.
    bool kinematicRoot = false;

    /// Adds the bones as children of `root`, each a child of the bone it hangs from, with a body, a collider
    /// and (but the root) a spring joint to its parent.
    RagdollParts Build(GameObject& root) const;
};

} // namespace engine
