/*
 * Keeps transforms and Bullet's objects in step, in both directions. SyncPoses carries transforms
 * that changed into Bullet, and WriteBack carries simulated bodies back to their transforms. The
 * version stored in each state links the two: a differing version means the transform was changed
 * from elsewhere, so WriteBack stores the new version after its own writes. Changes that a new
 * pose can't express, such as another scale, only mark the state dirty for a rebuild. Both passes
 * walk the bodies in writeOrder, ancestors first.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/Pose.h"

#include <algorithm>

namespace engine {

using detail::BodyState;
using detail::Bullet;
using detail::ColliderPose;
using detail::ColliderState;
using detail::DepthOf;
using detail::FromBullet;
using detail::PoseOf;
using detail::SameScale;
using detail::WorldPose;

namespace {

/// Same frames to float precision.
bool SameFrame(const btTransform& a, const btTransform& b) {
    const btScalar reach = std::max(btScalar(1), a.getOrigin().length());
    return (a.getOrigin() - b.getOrigin()).length() <= btScalar(1e-5) * reach &&
           std::abs(a.getRotation().dot(b.getRotation())) >= btScalar(1 - 1e-9);
}

} // namespace

// Rebuilds the list only when flagged, and finds each body's nearest ancestor body for WriteBack.
// An ancestor Rigidbody whose _state is null doesn't end the search; the walk goes on upwards.
void PhysicsWorld::Impl::RefreshWriteOrder() {
    if (!writeOrderDirty) return;
    writeOrderDirty = false;
    writeOrder.clear();
    for (auto& body : bodies) {
        body->ancestorBody = nullptr;
        for (const Transform* at = body->transform->parent(); at && !body->ancestorBody; at = at->parent())
            if (const Rigidbody* above = at->gameObject().GetComponent<Rigidbody>())
                body->ancestorBody = above->_state;
        writeOrder.push_back(body.get());
    }
    // Parents before children: a child's world pose is not moved by its parent's write afterwards.
    std::stable_sort(writeOrder.begin(), writeOrder.end(), [](const BodyState* a, const BodyState* b) {
        // Compares the stored depths, which SyncPoses updates when the hierarchy changes. The
        // serial settles ties, so the order of siblings doesn't depend on their order in bodies.
        return a->depth != b->depth ? a->depth < b->depth : a->component->_serial < b->component->_serial;
    });
}

void PhysicsWorld::Impl::SyncPoses() {
    RefreshWriteOrder();
    for (BodyState* owned : writeOrder) {
        BodyState& state = *owned;
        if (!state.inWorld) continue;
        const Transform& transform = *state.transform;
        const uint64_t version = transform.version();
        if (version == state.version) continue;
        state.version = version;
        if (const uint64_t hierarchy = transform.hierarchyVersion(); hierarchy != state.hierarchy) {
            state.hierarchy = hierarchy;
            state.depth = DepthOf(transform);
            // Only the flag is set here, because writeOrder is being iterated; the next
            // RefreshWriteOrder rebuilds it.
            writeOrderDirty = true;
        }
        const WorldPose world = PoseOf(transform);
        // A new scale changes the shapes and not just the pose, so the body and all its colliders
        // are marked and the pose isn't set here.
        if (!SameScale(world.scale, state.scale)) {
            for (ColliderState* collider : state.colliders)
                collider->dirty = true;
            state.dirty = true;
            MarkDirty();
            continue;
        }
        // The offset leads from the object's frame to the body's. WriteBack applies its inverse,
        // so the two must stay mirrored.
        const btTransform pose = state.offsetIsIdentity ? Bullet(world) : Bullet(world) * state.offset;
        btRigidBody& body = *state.body;
        body.setWorldTransform(pose);
        if (state.component->_isKinematic) {
            // Bullet takes the kinematic velocity from the last pose; joined bodies must follow.
            for (detail::JointState* joint : state.joints)
                for (BodyState* other : {joint->a, joint->b})
                    if (other && other != &state) other->body->activate();
        } else {
            // Bullet keeps this pose separately; left alone, it would still hold the place before
            // the teleport.
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
    }
    for (auto& owned : colliders) {
        ColliderState& state = *owned;
        // Already waiting for a rebuild, so its version is left unread.
        if (state.dirty) continue;
        const Transform& transform = *state.transform;
        const bool ownObject = state.object != nullptr;
        // A solid part on the body's own object moves with the body.
        if (!ownObject && (!state.body || &transform == state.body->transform)) continue;
        const uint64_t version = transform.version();
        if (version == state.version) continue;
        state.version = version;
        const WorldPose world = PoseOf(transform);
        if (transform.hierarchyVersion() != state.hierarchy || !SameScale(world.scale, state.scale)) {
            state.dirty = true;
            MarkDirty();
            continue;
        }
        if (ownObject) {
            state.object->setWorldTransform(ColliderPose(*state.component, world));
            // Setting the transform doesn't move the object's box in the broadphase, so the box is
            // updated here.
            if (!state.body) dynamics.updateSingleAabb(state.object.get());
            continue;
        }
        // A part on an object below the body's: rebuilt when it moved against the body.
        const btTransform local =
            Bullet(PoseOf(*state.body->transform)).inverse() * ColliderPose(*state.component, world);
        // Compares frames relative to the body, so a shared move costs no rebuild: body at x = 5
        // and part at x = 7 give 2, and after both move by 3 they still do.
        if (!SameFrame(local, state.local)) {
            state.dirty = true;
            MarkDirty();
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    RefreshWriteOrder();
    // A new number makes every movedPass mark of earlier passes stale without clearing them.
    ++writePass;
    for (BodyState* state : writeOrder) {
        if (!state->inWorld) continue;
        // A body at rest below one that moved is written too, or its object would carry it off.
        const bool carried = state->ancestorBody && state->ancestorBody->movedPass == writePass;
        // Marked before the kinematic test below, so the carry passes through a kinematic body
        // that isn't written itself: a sleeping body under it, under a moved one, is still
        // written.
        if (carried) state->movedPass = writePass;
        // Kinematic bodies follow their transforms, so their poses flow only towards Bullet.
        if (state->component->_isKinematic || !(carried || state->body->isActive())) continue;
        Transform& transform = *state->transform;
        const btTransform& bodyPose = state->body->getWorldTransform();
        const btTransform pose = state->offsetIsIdentity ? bodyPose : bodyPose * state->offset.inverse();
        const Vector3 position = FromBullet(pose.getOrigin());
        const Quaternion rotation = FromBullet(pose.getRotation());
        if (const Transform* parent = transform.parent()) {
            detail::PlaceAt(transform, PoseOf(*parent), position, rotation);
        } else {
            transform.SetLocalPosition(position);
            transform.SetLocalRotation(rotation);
        }
        state->movedPass = writePass;
        // Our own write is not a teleport. The bodies above were written first, so the version is final.
        state->version = transform.version();
    }
}

} // namespace engine
