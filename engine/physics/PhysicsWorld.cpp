/*
 * Runs the physics of one World on Bullet. Components register a state record here when they are
 * enabled; most changes just mark a record dirty, and FixedStep rebuilds what is dirty, takes in
 * the transforms, steps Bullet and writes the results back. The component points to its record
 * through `_state` and the Bullet object through its user pointer, so a removal takes the object
 * out of Bullet and clears `_state` before the record is freed. PairFilter decides which objects
 * may meet, from their groups, their owner and the colliders' ignore lists.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

using detail::BodyState;
using detail::ColliderState;
using detail::FromBullet;
using detail::JointState;
using detail::ToBullet;

namespace {

/// Removes `state` from its owner list by moving the last entry into its place.
template <typename T> void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& state) {
    // Read before the move: assigning over the entry at `index` frees `state`. With four entries
    // and index 1, entry 3 moves to slot 1 and its index becomes 1, so `list[i]->index == i` still
    // holds.
    const std::size_t index = state.index;
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->index = index;
    }
    list.pop_back();
}

/// Whether `visit` holds for any collider that a Bullet object stands for: a body's solid parts, or the
/// object's one collider.
template <typename F> bool AnyCollider(const btCollisionObject& object, F visit) {
    // The user index tells which record type the user pointer holds, so it must be checked before
    // the cast. A body without solid parts yields false.
    if (object.getUserIndex() == static_cast<int>(detail::ObjectKind::Body)) {
        const auto& parts = static_cast<const BodyState*>(object.getUserPointer())->shapeParts;
        return std::any_of(parts.begin(), parts.end(),
                           [&](const ColliderState* part) { return visit(*part->component); });
    }
    return visit(*static_cast<const ColliderState*>(object.getUserPointer())->component);
}

// The Bullet object that now stands for a collider: its own, or else its body's while that is in
// the world. Null means there is nothing in Bullet to pair yet.
btCollisionObject* ObjectOf(const ColliderState* state) {
    if (!state) return nullptr;
    if (state->object) return state->object.get();
    return state->body && state->body->inWorld ? state->body->body.get() : nullptr;
}

/// Seconds a body stays slow before it sleeps: 1 rather than Bullet's 2, so thrown bodies that have come
/// to rest stop costing steps soon after, while a slow drive still has the time to reach its target.
constexpr float SleepDelay = 1.0f;

} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto& objectA = *static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto& objectB = *static_cast<const btCollisionObject*>(b->m_clientObject);
    const int ownerA = objectA.getUserIndex2();
    const int ownerB = objectB.getUserIndex2();
    // Owner 0 means no owner, so two ownerless objects go on to the next test, while objects
    // sharing a non-zero owner are kept apart.
    if (ownerA != 0 && ownerA == ownerB) return false;
    // The common case leaves early. Looking at one side is enough because Ignore writes every
    // entry to both colliders.
    if (!AnyCollider(objectA, [](const Collider& collider) { return !collider._ignored.empty(); }))
        return true;
    // One pair that is not ignored lets the objects meet. If A has parts p and q, B has r, and
    // just p-r is ignored, q-r still makes this true.
    return AnyCollider(objectA, [&](const Collider& first) {
        return AnyCollider(objectB, [&](const Collider& second) { return !Ignored(first, second); });
    });
}

bool PairFilter::Ignored(const Collider& a, const Collider& b) {
    return std::any_of(a._ignored.begin(), a._ignored.end(),
                       [&](const Handle<Collider>& other) { return other.Get() == &b; });
}

void PairFilter::Ignore(Collider& a, Collider& b, bool ignore) {
    for (const std::pair<Collider*, Collider*>& sides : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        Collider* to = sides.second;
        // Drops dead handles and any earlier entry for the same collider first, so repeated calls
        // neither add duplicates nor let the list grow with destroyed colliders.
        std::erase_if(sides.first->_ignored,
                      [to](const Handle<Collider>& other) { return !other || other.Get() == to; });
        if (ignore) sides.first->_ignored.emplace_back(to);
    }
}

PhysicsWorld::Impl::Impl() {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet would refresh every object's bounds each step, the sleeping enemies of stages not yet
    // reached and the level's scenery included. It refreshes the awake ones; a static collider or a body
    // put to sleep here has its bounds refreshed when it is placed or moved.
    dynamics.setForceUpdateAllAabbs(false);
    // Bullet keeps this setting for the whole process: every world sets the same value.
    gDeactivationTime = SleepDelay;
}

// Brings Bullet's cached pairs in line with a changed ignore setting. The filter is otherwise
// asked when an overlap begins, so colliders already touching would keep their old answer.
void PhysicsWorld::Impl::RefreshPair(const Collider& a, const Collider& b) {
    btCollisionObject* objectA = ObjectOf(a._state);
    btCollisionObject* objectB = ObjectOf(b._state);
    // Two colliders of one body share an object and cannot pair; an object outside the world gets
    // its pairs filtered when it enters.
    if (!objectA || !objectB || objectA == objectB) return;
    btBroadphaseProxy* proxyA = objectA->getBroadphaseHandle();
    btBroadphaseProxy* proxyB = objectB->getBroadphaseHandle();
    if (!proxyA || !proxyB) return;
    btOverlappingPairCache& pairs = *dynamics.getPairCache();
    if (!filter.needBroadphaseCollision(proxyA, proxyB))
        pairs.removeOverlappingPair(proxyA, proxyB, &dispatcher);
    else if (!pairs.findPair(proxyA, proxyB))
        // The broadphase reports only new overlaps: a fresh proxy finds the pair again.
        dynamics.refreshBroadphaseProxy(objectA);
}

PhysicsWorld::Impl::~Impl() {
    // Components normally leave first; whatever is left goes out of the Bullet world before it is freed.
    for (auto& joint : joints)
        if (joint->constraint) dynamics.removeConstraint(joint->constraint.get());
    // Bodies go after the constraints, which hold references to them.
    for (auto& body : bodies)
        if (body->inWorld) dynamics.removeRigidBody(body->body.get());
    for (auto& collider : colliders)
        if (collider->object) dynamics.removeCollisionObject(collider->object.get());
}

PhysicsWorld::PhysicsWorld() : WorldSystem(Order), _impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& Physics(World& world) {
    return world.SystemOf<PhysicsWorld>();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBullet(_impl->dynamics.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    _impl->dynamics.setGravity(ToBullet(value));
    // Bullet stores gravity in each body and its own call passes over sleeping ones, so the
    // settings of all bodies are applied again.
    for (auto& body : _impl->bodies)
        _impl->ApplyBodySettings(*body);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b || GetIgnoreCollision(a, b) == ignore) return;
    PairFilter::Ignore(a, b, ignore);
    _impl->RefreshPair(a, b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return PairFilter::Ignored(a, b);
}

uint64_t PhysicsWorld::stepCount() const {
    return _impl->steps;
}

std::size_t PhysicsWorld::lastStayCount() const {
    return _impl->lastStayCount;
}

void PhysicsWorld::AddBody(Rigidbody& component) {
    if (component._state) return;
    BodyState& state = _impl->Register(_impl->bodies, component);
    // The body starts with a placeholder shape and outside the Bullet world; its record is dirty
    // from the start, and ResolveDirty builds the real one before the next step.
    btRigidBody::btRigidBodyConstructionInfo info(component._mass, nullptr, &_impl->emptyShape);
    state.body = std::make_unique<btRigidBody>(info);
    state.body->setUserPointer(&state);
    state.body->setUserIndex(static_cast<int>(detail::ObjectKind::Body));
    // The serial serves as the owner number that PairFilter compares.
    state.body->setUserIndex2(static_cast<int>(component._serial));
    state.body->setLinearVelocity(ToBullet(component._velocity));
    state.body->setAngularVelocity(ToBullet(component._angularVelocity));
    _impl->writeOrderDirty = true;
    // Colliders on this object and below may now belong to it.
    for (Collider* collider : component.gameObject().GetComponentsInChildren<Collider>(true))
        if (collider->_state) collider->_state->dirty = true;
    _impl->MarkDirty();
}

void PhysicsWorld::RemoveBody(Rigidbody& component) {
    BodyState* state = component._state;
    if (!state) return;
    // A copy, so that the loop stays valid if RemoveConstraint edits the body's own list. The
    // joints stay registered and dirty, to be looked at again in the next resolve.
    const std::vector<JointState*> joined = state->joints;
    for (JointState* joint : joined) {
        _impl->RemoveConstraint(*joint);
        joint->dirty = true;
    }
    for (ColliderState* collider : state->colliders) {
        // The collider outlives the body's record, so its pointer must not be left dangling; the
        // rebuild finds out what it belongs to now.
        collider->body = nullptr;
        collider->dirty = true;
    }
    // Saved before the Bullet body is freed: a body disabled while moving at 3 m/s gets that
    // velocity back in AddBody when it is enabled again.
    component._velocity = FromBullet(state->body->getLinearVelocity());
    component._angularVelocity = FromBullet(state->body->getAngularVelocity());
    _impl->RemoveFromWorld(*state);
    component._state = nullptr;
    SwapRemove(_impl->bodies, *state);
    _impl->writeOrderDirty = true;
    _impl->MarkDirty();
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& component, bool kinematicChanged) {
    BodyState* state = component._state;
    if (!state) return;
    // Bullet sorts bodies by their kinematic flag when they are added, so a body in the world is
    // taken out before it is configured anew. Other settings can be applied in place.
    if (kinematicChanged && state->inWorld) {
        _impl->RemoveFromWorld(*state);
        // Bullet derives a velocity for a kinematic body from its movement; without the reset the
        // body would fly off with it on becoming dynamic.
        if (!component._isKinematic) {
            state->body->setLinearVelocity(btVector3(0, 0, 0));
            state->body->setAngularVelocity(btVector3(0, 0, 0));
        }
        _impl->ConfigureBody(*state);
        // Both ends are woken, since a sleeping neighbour would not react to the change.
        for (JointState* joint : state->joints) {
            if (joint->a) joint->a->body->activate(true);
            if (joint->b) joint->b->body->activate(true);
        }
    } else {
        _impl->ApplyBodySettings(*state);
        for (JointState* joint : state->joints)
            if (joint->constraint) _impl->ApplyJointSettings(*joint);
    }
}

void PhysicsWorld::AddCollider(Collider& component) {
    if (component._state) return;
    _impl->Register(_impl->colliders, component);
    _impl->MarkDirty();
}

void PhysicsWorld::RemoveCollider(Collider& component) {
    ColliderState* state = component._state;
    if (!state) return;
    // The body's compound or shape may still use this collider, so the body is marked for a
    // rebuild from the colliders that remain.
    if (state->body) {
        std::erase(state->body->colliders, state);
        std::erase(state->body->shapeParts, state);
        state->body->dirty = true;
    }
    if (state->object) _impl->dynamics.removeCollisionObject(state->object.get());
    // Kept rather than freed, because the body can go on pointing to this shape until it is
    // rebuilt.
    if (state->shape) _impl->retiredShapes.push_back(std::move(state->shape));
    component._state = nullptr;
    SwapRemove(_impl->colliders, *state);
    _impl->MarkDirty();
}

void PhysicsWorld::ColliderChanged(Collider& component) {
    if (!component._state) return;
    component._state->dirty = true;
    _impl->MarkDirty();
}

void PhysicsWorld::AddJoint(Joint& component) {
    if (component._state) return;
    _impl->Register(_impl->joints, component);
    _impl->MarkDirty();
}

void PhysicsWorld::RemoveJoint(Joint& component) {
    JointState* state = component._state;
    if (!state) return;
    _impl->RemoveConstraint(*state);
    component._state = nullptr;
    SwapRemove(_impl->joints, *state);
}

void PhysicsWorld::JointChanged(Joint& component, bool rejoin) {
    JointState* state = component._state;
    if (!state) return;
    // Clearing `framesSet` makes the next build take the joint frames from the poses of that
    // moment. Without a rejoin the frames stay and just the settings change.
    if (rejoin) {
        state->framesSet = false;
        _impl->RemoveConstraint(*state);
        state->dirty = true;
        _impl->MarkDirty();
    } else if (state->constraint) {
        _impl->ApplyJointSettings(*state);
        // A sleeping pair would not feel a new drive or target until something else woke it.
        state->constraint->getRigidBodyA().activate(true);
        state->constraint->getRigidBodyB().activate(true);
    }
}

void PhysicsWorld::PutToSleep(Rigidbody& body) {
    // Removes an earlier request, so a body is listed at most once.
    CancelSleep(body);
    _impl->sleepsAsked.emplace_back(&body);
}

void PhysicsWorld::CancelSleep(Rigidbody& body) {
    std::erase_if(_impl->sleepsAsked,
                  [&](const Handle<Rigidbody>& asked) { return !asked || asked.Get() == &body; });
}

void PhysicsWorld::Impl::ApplySleeps() {
    std::erase_if(sleepsAsked, [this](const Handle<Rigidbody>& asked) {
        Rigidbody* component = asked.Get();
        // Returning true drops the request: the body is gone, or is kinematic and does not sleep.
        if (!component || component->isKinematic()) return true;
        BodyState* state = component->_state;
        // Returning false keeps the request for a later step, as for a body that is disabled or
        // still waiting to be built.
        if (!state || !state->inWorld || state->dirty) return false;
        btRigidBody& body = *state->body;
        // Cleared so that the body does not resume its old motion when it is woken.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
        // Its bounds may still be those it was built with, or of the place it was moved from this step.
        dynamics.updateSingleAabb(&body);
        return true;
    });
}

void PhysicsWorld::FixedStep(World& world, float fixedDeltaTime) {
    Impl& impl = *_impl;
    impl.stepSeconds = fixedDeltaTime;
    if (impl.anyDirty) impl.ResolveDirty();
    impl.SyncPoses();
    // Taking in the poses can itself mark records dirty, so they are resolved a second time before
    // Bullet sees them.
    if (impl.anyDirty) impl.ResolveDirty();
    impl.RefreshJoints();
    // Comes after the joints are refreshed, since work on bodies and joints can wake a body that
    // was just put to sleep.
    if (!impl.sleepsAsked.empty()) impl.ApplySleeps();
    // Zero substeps makes Bullet advance once by exactly this time, without collecting leftover
    // time or interpolating; 0.02 s in is one step of 0.02 s.
    impl.dynamics.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    ++impl.steps;
    // Poses are written back before joints break and stays are delivered, so handlers find the
    // transforms of this step.
    impl.WriteBack();
    impl.CheckBrokenJoints(world);
    impl.CollectStays();
    impl.DeliverStays(world);
}

} // namespace engine
