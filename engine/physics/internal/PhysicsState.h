#pragma once

#ifndef BENDRUN_OWN_ENGINE_PHYSICS
#error "engine/physics/internal/ belongs to engine_physics: other modules use its public headers"
#endif

// Bullet-side records of the physics components; private to engine/physics (never included by a public
// header).

#include "engine/core/Math.h"

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class Transform;

namespace detail {

struct ColliderState;
struct JointState;

/// What a Bullet collision object stands for (its user index).
enum class ObjectKind { Body = 1, Static = 2, Trigger = 3 };

/// Broadphase groups: which kinds of objects may pair at all.
namespace group {
inline constexpr int Dynamic = 1;
inline constexpr int Kinematic = 2;
inline constexpr int Static = 4;
inline constexpr int BodyTrigger = 8;
inline constexpr int StaticTrigger = 16;
inline constexpr int All = Dynamic | Kinematic | Static | BodyTrigger | StaticTrigger;
} // namespace group

struct BodyState {
    Rigidbody* component = nullptr;
    /// The component's transform, kept at hand for the per-step passes.
    Transform* transform = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    /// Shape of a body with several solid colliders (one collider's shape is used directly).
    std::unique_ptr<btCompoundShape> compound;
    /// Centre-of-mass frame in the object's (unscaled) frame.
    btTransform offset = btTransform::getIdentity();
    /// The usual case (one collider at the object's origin), where poses need no conversion.
    bool offsetIsIdentity = true;
    /// Transform version the body last agreed with.
    uint64_t version = 0;
    Vector3 scale{1};
    int depth = 0;
    /// Transform::hierarchyVersion as of the last pose: it changes when the object or one of its
    /// ancestors is moved under another parent.
    uint64_t hierarchy = 0;
    /// The nearest body above the object (refreshed with the write order).
    BodyState* ancestorBody = nullptr;
    /// The write-back pass in which physics moved the object (itself or through a body above it).
    uint64_t movedPass = 0;
    /// Every collider that belongs to this body, in creation order.
    std::vector<ColliderState*> colliders;
    /// The solid ones making the shape, in the compound's child order.
    std::vector<ColliderState*> shapeParts;
    std::vector<JointState*> joints;
    bool dirty = true;
    bool inWorld = false;
};

struct ColliderState {
    Collider* component = nullptr;
    const Transform* transform = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btCollisionShape> shape;
    /// The collider's own collision object (triggers and static colliders).
    std::unique_ptr<btCollisionObject> object;
    BodyState* body = nullptr;
    /// Shape frame in the body object's frame (solid colliders of a body).
    btTransform local = btTransform::getIdentity();
    /// The transform version of the last pose looked at.
    uint64_t version = 0;
    Vector3 scale{1};
    /// The object's hierarchy version when the collider was built: moving the object elsewhere may change
    /// its body.
    uint64_t hierarchy = 0;
    bool dirty = true;
};

struct JointState {
    Joint* component = nullptr;
    const Transform* transform = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    /// Joint frames in the two objects' frames, fixed when the joint is first made.
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
    bool framesSet = false;
    float appliedStep = 0;
    /// The joint's settings depend on the step's state (Joint::AppliesEveryStep).
    bool everyStep = false;
    bool dirty = true;
};

} // namespace detail
} // namespace engine
