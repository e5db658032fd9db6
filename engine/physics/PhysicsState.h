#pragma once

// Bullet-side records of the physics components; private to engine/physics (never included by a public
// header).

#include "engine/core/Math.h"

#include <btBulletDynamicsCommon.h>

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

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

/// World position, rotation and scale of a transform (as Transform reports them) and its depth in the tree.
struct WorldPose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    int depth = 0;
    /// Hash of the chain of objects above: it changes when the object or one of its ancestors is moved
    /// under another parent.
    uint64_t ancestry = 0;
    /// False when a non-uniform scale above a turned child skews the world matrix, which position,
    /// rotation and scale then do not describe whole.
    bool whole = true;
};

/// What a Bullet collision object stands for (its user index).
enum class ObjectKind { Body = 1, Static = 2, Trigger = 3 };

/// Broadphase groups: which kinds of objects may pair at all.
enum Group : int {
    kDynamic = 1,
    kKinematic = 2,
    kStatic = 4,
    kBodyTrigger = 8,
    kStaticTrigger = 16,
};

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
    uint64_t ancestry = 0;
    /// The body of the object's parent, if it has one, and the nearest body above the object (both
    /// refreshed with the write order).
    BodyState* parentBody = nullptr;
    BodyState* ancestorBody = nullptr;
    /// The object's world pose as worked out in the pass numbered `poseStamp`, for its children's use.
    WorldPose pose;
    uint64_t poseStamp = 0;
    /// The write-back pass in which physics moved the object (itself or through a body above it).
    uint64_t movedStamp = 0;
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
    /// Own object: the transform version of the last pose; part of a body: the version difference to the
    /// body's object, which changes when an object between the two moves.
    uint64_t version = 0;
    Vector3 scale{1};
    /// The object's ancestry when the collider was built: moving the object elsewhere may change its body.
    uint64_t ancestry = 0;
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
