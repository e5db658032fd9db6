/*
 * Turns dirty collider and body records into Bullet shapes, collision objects and rigid bodies,
 * then has the joints rebuilt. Work flows one way: a rebuilt collider marks its body dirty and a
 * rebuilt body marks its joints dirty, so the three passes of ResolveDirty must keep their order.
 * A solid collider under a body becomes part of that body's shape; triggers and colliders without
 * a body get a collision object of their own. Replaced shapes wait in retiredShapes until the
 * passes end, because Bullet objects may still point at them.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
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
using detail::ObjectKind;
using detail::PoseOf;
using detail::ToBullet;
using detail::Unturned;
using detail::WorldPose;
namespace group = detail::group;

namespace {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        const Vector3& half = shape.halfExtents;
        // With a smallest half extent of 0.02 the margin becomes 0.01; from 0.08 upwards it stays
        // at 0.04.
        auto box = std::make_unique<btBoxShape>(ToBullet(half));
        // Bullet's box keeps its margin inside the extents; a thin box needs a thinner one.
        box->setMargin(std::min(btScalar(0.04), std::min({half.x, half.y, half.z}) * btScalar(0.5)));
        return box;
    }
    case ColliderShape::Kind::Capsule:
        // Bullet's capsule height leaves out the round caps: radius 0.5 and cylinderLength 1 stand
        // 2 tall. An axis other than 0 or 2 gives a capsule along y.
        if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, shape.cylinderLength);
        if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, shape.cylinderLength);
        return std::make_unique<btCapsuleShape>(shape.radius, shape.cylinderLength);
    }
    // A kind without a case above still yields a shape, so the result is not null.
    return std::make_unique<btEmptyShape>();
}

} // namespace

// Climbs from the collider's own object to the root and takes the nearest body that has a record.
// A body without one is passed over, so its colliders go to a body further up, or become static on
// null.
BodyState* PhysicsWorld::Impl::FindBody(const Collider& collider) const {
    for (const GameObject* at = &collider.gameObject(); at; at = at->parent())
        if (const Rigidbody* body = at->GetComponent<Rigidbody>(); body && body->_state) return body->_state;
    return nullptr;
}

void PhysicsWorld::Impl::ResolveDirty() {
    anyDirty = false;
    // Colliders first (they say which bodies change), then bodies, then the joints between them.
    for (auto& collider : colliders)
        if (collider->dirty) RebuildCollider(*collider);
    for (auto& body : bodies)
        if (body->dirty) RebuildBody(*body);
    // A joint without a constraint is tried again on each call, since the body it lacked may have
    // arrived by now; a broken one is left alone.
    for (auto& joint : joints)
        if (joint->dirty || (!joint->constraint && !joint->component->_broken)) RebuildJoint(*joint);
    retiredShapes.clear();
}

void PhysicsWorld::Impl::RebuildCollider(ColliderState& state) {
    state.dirty = false;
    Collider& component = *state.component;
    const Transform& transform = *state.transform;
    BodyState* body = FindBody(component);
    if (body != state.body) {
        if (state.body) {
            std::erase(state.body->colliders, &state);
            std::erase(state.body->shapeParts, &state);
            // The old body's Bullet shape still contains this collider, so it has to be rebuilt
            // before the retired shapes are freed.
            state.body->dirty = true;
        }
        state.body = body;
        if (body) {
            // Inserting before the first larger serial keeps creation order: 7 joining 2, 5, 9
            // lands before 9.
            const auto at =
                std::find_if(body->colliders.begin(), body->colliders.end(), [&](ColliderState* other) {
                    return other->component->_serial > component._serial;
                });
            body->colliders.insert(at, &state);
        }
    }
    // Needed even when the owner is unchanged, because the shape the body uses is replaced below.
    if (body) body->dirty = true;

    const WorldPose pose = PoseOf(transform);
    state.scale = pose.scale;
    state.hierarchy = transform.hierarchyVersion();
    state.version = transform.version();
    if (state.shape) retiredShapes.push_back(std::move(state.shape));
    // The absolute scale keeps the sizes of a mirrored object positive.
    state.shape = MakeShape(component.Shape(glm::abs(state.scale)));

    // A body's solid collider acts through the body's shape. An object left from its time as a
    // trigger or static collider would collide a second time, so it goes.
    if (body && !component._isTrigger) {
        if (state.object) {
            dynamics.removeCollisionObject(state.object.get());
            state.object.reset();
        }
        return;
    }
    // Taking the object out and adding it again below gives it a fresh broadphase entry for its
    // new shape, group and mask.
    if (state.object)
        dynamics.removeCollisionObject(state.object.get());
    else
        state.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *state.object;
    object.setCollisionShape(state.shape.get());
    object.setUserPointer(&state);
    // Serials start at 1, so 0 can stand for no body.
    object.setUserIndex2(body ? static_cast<int>(body->component->_serial) : 0);
    object.setWorldTransform(ColliderPose(component, pose));
    int group = group::Static;
    int mask = group::Dynamic | group::BodyTrigger;
    if (component._isTrigger) {
        object.setUserIndex(static_cast<int>(ObjectKind::Trigger));
        // Contacts with a trigger are still detected, but they push nothing.
        object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        // Awake for good, so a trigger also sees bodies at rest.
        object.forceActivationState(DISABLE_DEACTIVATION);
        group = body ? group::BodyTrigger : group::StaticTrigger;
        mask = body ? group::All : group::Dynamic | group::Kinematic | group::BodyTrigger;
    } else {
        object.setUserIndex(static_cast<int>(ObjectKind::Static));
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object.forceActivationState(ISLAND_SLEEPING);
    }
    dynamics.addCollisionObject(&object, group, mask);
    // Bullet refreshes only awake objects' bounds in a step, and adding one leaves out the contact margin.
    if (!object.isActive()) dynamics.updateSingleAabb(&object);
}

void PhysicsWorld::Impl::RebuildBody(BodyState& state) {
    state.dirty = false;
    // The body leaves the world while its shape, mass and flags change; ConfigureBody adds it
    // back.
    RemoveFromWorld(state);
    if (state.compound) retiredShapes.push_back(std::move(state.compound));
    const Transform& transform = *state.transform;
    const WorldPose world = PoseOf(transform);
    const btTransform objectPose = Bullet(world);
    const btTransform toObject = objectPose.inverse();
    const uint64_t version = transform.version();

    std::vector<ColliderState*> solids;
    for (ColliderState* collider : state.colliders) {
        if (collider->component->_isTrigger || !collider->shape) continue;
        collider->local = toObject * ColliderPose(*collider->component);
        collider->version = collider->transform->version();
        solids.push_back(collider);
    }
    btCollisionShape* shape = &emptyShape;
    state.offset.setIdentity();
    // A lone collider lends its shape directly, so the body's frame takes over that collider's
    // position and rotation. A box centred 0.5 above the object's origin gives an offset of 0.5
    // along y.
    if (solids.size() == 1) {
        shape = solids.front()->shape.get();
        state.offset = solids.front()->local;
    } else if (solids.size() > 1) {
        // Centre of mass at the volume-weighted centre of the parts.
        btVector3 centre(0, 0, 0);
        // Each part weighs as much as its bounding box, capsules included. A box of volume 1 at x
        // = 0 and one of volume 2 at x = 3 put the centre at 6 / 3 = 2. The 1e-9 floor keeps flat
        // parts from making the total zero.
        btScalar total = 0;
        for (ColliderState* collider : solids) {
            btVector3 low, high;
            collider->shape->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 extent = high - low;
            const btScalar volume = std::max(extent.x() * extent.y() * extent.z(), btScalar(1e-9));
            centre += collider->local.getOrigin() * volume;
            total += volume;
        }
        state.offset.setOrigin(centre / total);
        state.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        // Children are placed relative to the centre of mass: with the centre at x = 2, parts at 0
        // and 3 move to -2 and 1.
        const btTransform fromCentre = state.offset.inverse();
        for (ColliderState* collider : solids)
            state.compound->addChildShape(fromCentre * collider->local, collider->shape.get());
        shape = state.compound.get();
    }
    state.shapeParts = std::move(solids);
    state.body->setCollisionShape(shape);
    // An offset within rounding of identity is snapped to exact identity, so the flag and the
    // stored transform agree.
    state.offsetIsIdentity =
        state.offset.getOrigin().fuzzyZero() && Unturned(FromBullet(state.offset.getRotation()));
    if (state.offsetIsIdentity) state.offset.setIdentity();
    const btTransform pose = objectPose * state.offset;
    state.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms;
    // setting both keeps a rebuild from counting as motion.
    state.body->setInterpolationWorldTransform(pose);
    state.version = version;
    state.scale = world.scale;
    state.depth = DepthOf(transform);
    state.hierarchy = transform.hierarchyVersion();
    writeOrderDirty = true;
    ConfigureBody(state);
    // Constraint frames are computed from the body's offset, which may just have changed.
    for (JointState* joint : state.joints)
        joint->dirty = true;
}

// Settings come before addRigidBody because Bullet reads the body's flags as it is added, among
// them the one that keeps world gravity off.
void PhysicsWorld::Impl::ConfigureBody(BodyState& state) {
    const Rigidbody& component = *state.component;
    btRigidBody& body = *state.body;
    ApplyBodySettings(state);
    const bool hasShape = body.getCollisionShape() != &emptyShape;
    // Without a shape, group and mask stay 0: the body pairs with nothing but can still move and
    // hold joints.
    int group = 0;
    int mask = 0;
    if (hasShape && component._isKinematic) {
        group = group::Kinematic;
        mask = group::Dynamic | group::BodyTrigger | group::StaticTrigger;
    } else if (hasShape) {
        group = group::Dynamic;
        mask = group::All;
    }
    dynamics.addRigidBody(&body, group, mask);
    // Forced, because a plain state change cannot leave DISABLE_DEACTIVATION, which a formerly
    // kinematic body still carries.
    body.forceActivationState(component._isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    state.inWorld = true;
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyState& state) {
    const Rigidbody& component = *state.component;
    btRigidBody& body = *state.body;
    const int flags = body.getCollisionFlags() &
                      ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (component._isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Must follow setMassProps: a mass of 0 makes Bullet set the static flag, and writing the
        // earlier flags back clears it.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // A body without a shape turns like a solid cube of side 1, whose inertia is mass / 6
        // about each axis: 0.5 for 3 kg. Zero inertia would stop torques from turning it.
        btVector3 inertia(1, 1, 1);
        if (body.getCollisionShape() != &emptyShape)
            body.getCollisionShape()->calculateLocalInertia(component._mass, inertia);
        else
            inertia *= component._mass / 6;
        body.setMassProps(component._mass, inertia);
        body.setCollisionFlags(flags);
    }
    // setMassProps changes the local inertia; this carries it over to world axes at the current
    // rotation.
    body.updateInertiaTensor();
    body.setDamping(component._drag, component._angularDrag);
    body.setLinearFactor(component._constraints == RigidbodyConstraints::FreezePositionY
                             ? btVector3(1, 0, 1)
                             : btVector3(1, 1, 1));
    // World gravity is ours to give: Bullet would reset it whenever the body is re-added.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const bool falls = component._useGravity && !component._isKinematic;
    // Bullet turns this acceleration into a force using the current mass, so the mass must be set
    // first.
    body.setGravity(falls ? dynamics.getGravity() : btVector3(0, 0, 0));
    // A sleeping body would not respond to its new settings until something else woke it.
    if (!component._isKinematic) body.activate(true);
}

// Does nothing for a body that is not in the world, as on its first build.
void PhysicsWorld::Impl::RemoveFromWorld(BodyState& state) {
    if (!state.inWorld) return;
    dynamics.removeRigidBody(state.body.get());
    state.inWorld = false;
}

} // namespace engine
