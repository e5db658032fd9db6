#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <utility>

namespace engine {

using detail::BodyState;
using detail::ColliderState;
using detail::FromBullet;
using detail::JointState;
using detail::ObjectKind;
using detail::ToBullet;

namespace {

constexpr int kAllGroups =
    detail::kDynamic | detail::kKinematic | detail::kStatic | detail::kBodyTrigger | detail::kStaticTrigger;

using detail::WorldPose;

bool Uniform(const Vector3& scale) {
    return std::abs(scale.x - scale.y) < 1e-6f && std::abs(scale.y - scale.z) < 1e-6f;
}

bool Unturned(const Quaternion& rotation) {
    return std::abs(std::abs(rotation.w) - 1) < 1e-7f;
}

/// One ancestor's share of WorldPose::ancestry (splitmix64's finaliser over its address).
uint64_t AncestorHash(const Transform& ancestor) {
    uint64_t h = reinterpret_cast<std::uintptr_t>(&ancestor);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

/// The pose of `child` below a parent at `above`: one level of the chain.
WorldPose Below(const WorldPose& above, const Transform& child) {
    return {above.position + above.rotation * (above.scale * child.localPosition()),
            above.rotation * child.localRotation(),
            above.scale * child.localScale(),
            above.depth + 1,
            above.ancestry + AncestorHash(*child.parent()),
            above.whole && (Uniform(above.scale) || Unturned(child.localRotation()))};
}

/// The world pose in one walk up the chain: cheaper than the Transform's matrices, for hundreds of
/// bodies a step.
WorldPose PoseOf(const Transform& transform) {
    WorldPose pose{transform.localPosition(), transform.localRotation(), transform.localScale(), 0, 0, true};
    for (const Transform* at = transform.parent(); at; at = at->parent()) {
        const Vector3 scale = at->localScale();
        if (!Uniform(scale) && !Unturned(pose.rotation)) pose.whole = false;
        pose.position = at->localPosition() + at->localRotation() * (scale * pose.position);
        pose.rotation = at->localRotation() * pose.rotation;
        pose.scale *= scale;
        ++pose.depth;
        pose.ancestry += AncestorHash(*at);
    }
    return pose;
}

btTransform Bullet(const WorldPose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

btTransform ObjectPose(const Transform& transform) {
    return Bullet(PoseOf(transform));
}

/// Puts `transform` at a world position and rotation below a parent at `above` (what
/// Transform::SetPositionAndRotation does, without walking the chain again).
void PlaceAt(Transform& transform, const WorldPose& above, const Vector3& position,
             const Quaternion& rotation) {
    if (!above.whole) {
        transform.SetPositionAndRotation(position, rotation);
        return;
    }
    const Quaternion inverse = glm::inverse(above.rotation);
    transform.SetLocalPosition(inverse * (position - above.position) / above.scale);
    transform.SetLocalRotation(inverse * rotation);
}

/// The collider's own frame: its object's pose moved to its centre.
btTransform ColliderPose(const Collider& collider, const WorldPose& object) {
    if (!object.whole) {
        const Transform& transform = collider.transform();
        return btTransform(ToBullet(transform.rotation()),
                           ToBullet(transform.TransformPoint(collider.center())));
    }
    return btTransform(ToBullet(object.rotation),
                       ToBullet(object.position + object.rotation * (object.scale * collider.center())));
}

btTransform ColliderPose(const Collider& collider) {
    return ColliderPose(collider, PoseOf(collider.transform()));
}

bool SameScale(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f)));
}

/// Pairs only the groups that can matter (see detail::Group), and never two parts of the same body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const int ownerA = static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex2();
        const int ownerB = static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex2();
        return ownerA == 0 || ownerA != ownerB;
    }
};

template <typename T> void EraseValue(std::vector<T*>& list, T* value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

/// Removes `state` from its owner list by moving the last entry into its place.
template <typename T> void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& state) {
    const std::size_t index = state.index;
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->index = index;
    }
    list.pop_back();
}

} // namespace

struct PhysicsWorld::Impl {
    Impl() {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    }
    ~Impl();

    struct StayKey {
        uint64_t first;
        uint64_t second;
        Collider* a;
        Collider* b;
        bool operator<(const StayKey& other) const {
            return first != other.first ? first < other.first : second < other.second;
        }
        bool operator==(const StayKey& other) const { return first == other.first && second == other.second; }
    };
    struct Stay {
        Handle<Collider> a;
        Handle<Collider> b;
    };

    /// A new record for `component` at the end of `list`, linked both ways; the component keeps its
    /// serial (its place in creation order) across leaving and re-entering the world.
    template <typename State, typename Owner>
    State& Register(std::vector<std::unique_ptr<State>>& list, Owner& component) {
        if (!component._serial) component._serial = nextSerial++;
        auto state = std::make_unique<State>();
        state->component = &component;
        state->transform = &component.transform();
        state->index = list.size();
        component._state = state.get();
        list.push_back(std::move(state));
        return *list.back();
    }

    /// The records of `list` in their components' creation order.
    template <typename State>
    static std::vector<const State*> InCreationOrder(const std::vector<std::unique_ptr<State>>& list) {
        std::vector<const State*> sorted;
        for (const auto& state : list)
            sorted.push_back(state.get());
        std::sort(sorted.begin(), sorted.end(), [](const State* a, const State* b) {
            return a->component->_serial < b->component->_serial;
        });
        return sorted;
    }

    // Building.
    BodyState* FindBody(const Collider& collider) const;
    void MarkDirty() { anyDirty = true; }
    void ResolveDirty();
    void RebuildCollider(ColliderState& state);
    void RebuildBody(BodyState& state);
    void ConfigureBody(BodyState& state);
    void ApplyBodySettings(BodyState& state);
    void RebuildJoint(JointState& state);
    void RemoveConstraint(JointState& state);
    void RemoveFromWorld(BodyState& state);

    // Stepping.
    void RefreshWriteOrder();
    /// The body object's world pose, from its parent body's pose of this pass when there is one.
    WorldPose PoseOfBody(BodyState& state);
    void SyncPoses();
    void WriteBack();
    void CheckBrokenJoints(World& world);
    void CollectStays();
    void DeliverStays(World& world);
    void DeliverTo(World& world, GameObject& object, Collider& other);
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    uint64_t SerialOf(const btCollisionObject* object) const;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btEmptyShape emptyShape;

    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<JointState>> joints;
    /// Shapes replaced since the last rebuild; a body may point at one until it is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<BodyState*> writeOrder;
    bool writeOrderDirty = true;
    bool anyDirty = false;
    uint64_t poseStamp = 0;

    uint64_t nextSerial = 1;
    uint64_t steps = 0;
    float stepSeconds = 0.02f;

    std::vector<StayKey> stayKeys;
    std::vector<Stay> stays;
    std::size_t lastStayCount = 0;
};

PhysicsWorld::Impl::~Impl() {
    // Components normally leave first; whatever is left goes out of the Bullet world before it is freed.
    for (auto& joint : joints)
        if (joint->constraint) dynamics.removeConstraint(joint->constraint.get());
    for (auto& body : bodies)
        if (body->inWorld) dynamics.removeRigidBody(body->body.get());
    for (auto& collider : colliders)
        if (collider->object) dynamics.removeCollisionObject(collider->object.get());
}

// ---- registration ----

PhysicsWorld::PhysicsWorld() : WorldSystem(kOrder), _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& Physics(World& world) {
    if (auto* physics = world.GetSystem<PhysicsWorld>()) return *physics;
    return world.AddSystem<PhysicsWorld>();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBullet(_impl->dynamics.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    _impl->dynamics.setGravity(ToBullet(value));
    for (auto& body : _impl->bodies)
        _impl->ApplyBodySettings(*body);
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
    btRigidBody::btRigidBodyConstructionInfo info(component._mass, nullptr, &_impl->emptyShape);
    state.body = std::make_unique<btRigidBody>(info);
    state.body->setUserPointer(&state);
    state.body->setUserIndex(static_cast<int>(ObjectKind::Body));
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
    const std::vector<JointState*> joined = state->joints;
    for (JointState* joint : joined) {
        _impl->RemoveConstraint(*joint);
        joint->dirty = true;
    }
    for (ColliderState* collider : state->colliders) {
        collider->body = nullptr;
        collider->dirty = true;
    }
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
    if (kinematicChanged && state->inWorld) {
        _impl->RemoveFromWorld(*state);
        if (!component._isKinematic) {
            state->body->setLinearVelocity(btVector3(0, 0, 0));
            state->body->setAngularVelocity(btVector3(0, 0, 0));
        }
        _impl->ConfigureBody(*state);
        for (JointState* joint : state->joints) {
            if (joint->a) joint->a->body->activate(true);
            if (joint->b) joint->b->body->activate(true);
        }
    } else {
        _impl->ApplyBodySettings(*state);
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
    if (state->body) {
        EraseValue(state->body->colliders, state);
        EraseValue(state->body->shapeParts, state);
        state->body->dirty = true;
    }
    if (state->object) _impl->dynamics.removeCollisionObject(state->object.get());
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
    if (rejoin) {
        state->framesSet = false;
        _impl->RemoveConstraint(*state);
        state->dirty = true;
        _impl->MarkDirty();
    } else if (state->constraint) {
        state->constraint->setBreakingImpulseThreshold(component._breakForce * _impl->stepSeconds);
        component.ApplySettings(*state->constraint, _impl->stepSeconds);
        state->everyStep = component.AppliesEveryStep();
        state->constraint->getRigidBodyA().activate(true);
        state->constraint->getRigidBodyB().activate(true);
    }
}

// ---- building ----

BodyState* PhysicsWorld::Impl::FindBody(const Collider& collider) const {
    for (const GameObject* at = &collider.gameObject(); at; at = at->Parent())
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
            EraseValue(state.body->colliders, &state);
            EraseValue(state.body->shapeParts, &state);
            state.body->dirty = true;
        }
        state.body = body;
        if (body) {
            const auto at =
                std::find_if(body->colliders.begin(), body->colliders.end(), [&](ColliderState* other) {
                    return other->component->_serial > component._serial;
                });
            body->colliders.insert(at, &state);
        }
    }
    if (body) body->dirty = true;

    const WorldPose pose = PoseOf(transform);
    state.scale = pose.scale;
    state.ancestry = pose.ancestry;
    if (state.shape) retiredShapes.push_back(std::move(state.shape));
    state.shape.reset(component.MakeShape(glm::abs(state.scale)));

    if (body && !component._isTrigger) {
        if (state.object) {
            dynamics.removeCollisionObject(state.object.get());
            state.object.reset();
        }
        return;
    }
    if (state.object)
        dynamics.removeCollisionObject(state.object.get());
    else
        state.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *state.object;
    object.setCollisionShape(state.shape.get());
    object.setUserPointer(&state);
    object.setUserIndex2(body ? static_cast<int>(body->component->_serial) : 0);
    object.setWorldTransform(ColliderPose(component, pose));
    state.version = transform.version();
    int group = detail::kStatic;
    int mask = detail::kDynamic | detail::kBodyTrigger;
    if (component._isTrigger) {
        object.setUserIndex(static_cast<int>(ObjectKind::Trigger));
        object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        // Awake for good, so a trigger also sees bodies at rest.
        object.forceActivationState(DISABLE_DEACTIVATION);
        group = body ? detail::kBodyTrigger : detail::kStaticTrigger;
        mask = body ? kAllGroups : detail::kDynamic | detail::kKinematic | detail::kBodyTrigger;
    } else {
        object.setUserIndex(static_cast<int>(ObjectKind::Static));
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object.forceActivationState(ISLAND_SLEEPING);
    }
    dynamics.addCollisionObject(&object, group, mask);
}

void PhysicsWorld::Impl::RebuildBody(BodyState& state) {
    state.dirty = false;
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
        collider->version = collider->transform->version() - version;
        solids.push_back(collider);
    }
    btCollisionShape* shape = &emptyShape;
    state.offset.setIdentity();
    if (solids.size() == 1) {
        shape = solids.front()->shape.get();
        state.offset = solids.front()->local;
    } else if (solids.size() > 1) {
        // Centre of mass at the volume-weighted centre of the parts.
        btVector3 centre(0, 0, 0);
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
        const btTransform fromCentre = state.offset.inverse();
        for (ColliderState* collider : solids)
            state.compound->addChildShape(fromCentre * collider->local, collider->shape.get());
        shape = state.compound.get();
    }
    state.shapeParts = std::move(solids);
    state.body->setCollisionShape(shape);
    state.offsetIsIdentity =
        state.offset.getOrigin().fuzzyZero() && Unturned(FromBullet(state.offset.getRotation()));
    if (state.offsetIsIdentity) state.offset.setIdentity();
    const btTransform pose = objectPose * state.offset;
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
    state.version = version;
    state.scale = world.scale;
    state.depth = world.depth;
    state.ancestry = world.ancestry;
    writeOrderDirty = true;
    ConfigureBody(state);
    for (JointState* joint : state.joints)
        joint->dirty = true;
}

void PhysicsWorld::Impl::ConfigureBody(BodyState& state) {
    const Rigidbody& component = *state.component;
    btRigidBody& body = *state.body;
    ApplyBodySettings(state);
    const bool hasShape = body.getCollisionShape() != &emptyShape;
    int group = 0;
    int mask = 0;
    if (hasShape && component._isKinematic) {
        group = detail::kKinematic;
        mask = detail::kDynamic | detail::kBodyTrigger | detail::kStaticTrigger;
    } else if (hasShape) {
        group = detail::kDynamic;
        mask = kAllGroups;
    }
    dynamics.addRigidBody(&body, group, mask);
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
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(1, 1, 1);
        if (body.getCollisionShape() != &emptyShape)
            body.getCollisionShape()->calculateLocalInertia(component._mass, inertia);
        else
            inertia *= component._mass / 6;
        body.setMassProps(component._mass, inertia);
        body.setCollisionFlags(flags);
    }
    body.updateInertiaTensor();
    body.setDamping(component._drag, component._angularDrag);
    body.setLinearFactor(component._constraints == RigidbodyConstraints::FreezePositionY
                             ? btVector3(1, 0, 1)
                             : btVector3(1, 1, 1));
    // World gravity is ours to give: Bullet would reset it whenever the body is re-added.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const bool falls = component._useGravity && !component._isKinematic;
    body.setGravity(falls ? dynamics.getGravity() : btVector3(0, 0, 0));
    if (!component._isKinematic) body.activate(true);
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyState& state) {
    if (!state.inWorld) return;
    dynamics.removeRigidBody(state.body.get());
    state.inWorld = false;
}

void PhysicsWorld::Impl::RebuildJoint(JointState& state) {
    state.dirty = false;
    RemoveConstraint(state);
    Joint& component = *state.component;
    if (component._broken) return;
    const Rigidbody* own = component.gameObject().GetComponent<Rigidbody>();
    BodyState* a = own ? own->_state : nullptr;
    const Rigidbody* connected = component._connectedBody.Get();
    // A handle that was never given a body means the world; one whose body is gone means nothing.
    const bool toWorld = !component._connectedBody.Ref().Token();
    BodyState* b = connected ? connected->_state : nullptr;
    if (!a || a == b || (!toWorld && !b)) return;

    if (!state.framesSet) {
        const Transform& transform = *state.transform;
        const btTransform jointPose(ToBullet(transform.rotation()),
                                    ToBullet(transform.TransformPoint(component._anchor)));
        state.frameA = ObjectPose(*a->transform).inverse() * jointPose;
        state.frameB = b ? ObjectPose(*b->transform).inverse() * jointPose : jointPose;
        state.framesSet = true;
    }
    const btTransform frameA = a->offset.inverse() * state.frameA;
    const btTransform frameB = b ? b->offset.inverse() * state.frameB : state.frameB;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    state.constraint.reset(component.MakeConstraint(*a->body, bodyB, frameA, frameB));
    state.constraint->setBreakingImpulseThreshold(component._breakForce * stepSeconds);
    component.ApplySettings(*state.constraint, stepSeconds);
    state.appliedStep = stepSeconds;
    state.everyStep = component.AppliesEveryStep();
    dynamics.addConstraint(state.constraint.get(), true);
    state.a = a;
    state.b = b;
    a->joints.push_back(&state);
    a->body->activate(true);
    if (b) {
        b->joints.push_back(&state);
        b->body->activate(true);
    }
}

void PhysicsWorld::Impl::RemoveConstraint(JointState& state) {
    if (!state.constraint) return;
    dynamics.removeConstraint(state.constraint.get());
    for (BodyState* body : {state.a, state.b}) {
        if (!body) continue;
        EraseValue(body->joints, &state);
        body->body->activate(true);
    }
    state.constraint.reset();
    state.a = state.b = nullptr;
}

// ---- stepping ----

void PhysicsWorld::FixedStep(World& world, float fixedDeltaTime) {
    Impl& impl = *_impl;
    impl.stepSeconds = fixedDeltaTime;
    if (impl.anyDirty) impl.ResolveDirty();
    impl.SyncPoses();
    if (impl.anyDirty) impl.ResolveDirty();
    for (auto& joint : impl.joints) {
        if (!joint->constraint || (joint->appliedStep == fixedDeltaTime && !joint->everyStep)) continue;
        const Joint& component = *joint->component;
        if (joint->appliedStep != fixedDeltaTime) {
            joint->constraint->setBreakingImpulseThreshold(component._breakForce * fixedDeltaTime);
            joint->appliedStep = fixedDeltaTime;
        }
        component.ApplySettings(*joint->constraint, fixedDeltaTime);
    }
    impl.dynamics.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    ++impl.steps;
    impl.WriteBack();
    impl.CheckBrokenJoints(world);
    impl.CollectStays();
    impl.DeliverStays(world);
}

void PhysicsWorld::Impl::RefreshWriteOrder() {
    if (!writeOrderDirty) return;
    writeOrderDirty = false;
    writeOrder.clear();
    for (auto& body : bodies) {
        body->ancestorBody = nullptr;
        for (const Transform* at = body->transform->parent(); at && !body->ancestorBody; at = at->parent())
            if (const Rigidbody* above = at->gameObject().GetComponent<Rigidbody>())
                body->ancestorBody = above->_state;
        const BodyState* above = body->ancestorBody;
        body->parentBody =
            above && above->transform == body->transform->parent() ? body->ancestorBody : nullptr;
        writeOrder.push_back(body.get());
    }
    // Parents before children: a child's world pose is not moved by its parent's write afterwards, and
    // its pose can start from its parent's.
    std::stable_sort(writeOrder.begin(), writeOrder.end(), [](const BodyState* a, const BodyState* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->component->_serial < b->component->_serial;
    });
}

WorldPose PhysicsWorld::Impl::PoseOfBody(BodyState& state) {
    const Transform& transform = *state.transform;
    const BodyState* parent = state.parentBody;
    const bool fromParent =
        parent && parent->poseStamp == poseStamp && parent->transform == transform.parent();
    state.pose = fromParent ? Below(parent->pose, transform) : PoseOf(transform);
    state.poseStamp = poseStamp;
    return state.pose;
}

void PhysicsWorld::Impl::SyncPoses() {
    RefreshWriteOrder();
    ++poseStamp;
    for (BodyState* owned : writeOrder) {
        BodyState& state = *owned;
        if (!state.inWorld) continue;
        const uint64_t version = state.transform->version();
        if (version == state.version) continue;
        state.version = version;
        const WorldPose world = PoseOfBody(state);
        if (world.ancestry != state.ancestry || world.depth != state.depth) {
            state.ancestry = world.ancestry;
            state.depth = world.depth;
            writeOrderDirty = true;
        }
        if (!SameScale(world.scale, state.scale)) {
            for (ColliderState* collider : state.colliders)
                collider->dirty = true;
            state.dirty = true;
            MarkDirty();
            continue;
        }
        const btTransform pose = state.offsetIsIdentity ? Bullet(world) : Bullet(world) * state.offset;
        btRigidBody& body = *state.body;
        body.setWorldTransform(pose);
        if (state.component->_isKinematic) {
            // Bullet takes the kinematic velocity from the last pose; joined bodies must follow.
            for (JointState* joint : state.joints)
                for (BodyState* other : {joint->a, joint->b})
                    if (other && other != &state) other->body->activate();
        } else {
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
    }
    for (auto& owned : colliders) {
        ColliderState& state = *owned;
        if (state.dirty) continue;
        const Transform& transform = *state.transform;
        if (state.object) {
            const uint64_t version = transform.version();
            if (version == state.version) continue;
            state.version = version;
            const WorldPose world = PoseOf(transform);
            if (world.ancestry != state.ancestry || !SameScale(world.scale, state.scale)) {
                state.dirty = true;
                MarkDirty();
                continue;
            }
            state.object->setWorldTransform(ColliderPose(*state.component, world));
            if (!state.body) dynamics.updateSingleAabb(state.object.get());
        } else if (state.body && &transform != state.body->transform) {
            const uint64_t relative = transform.version() - state.body->transform->version();
            if (relative != state.version) {
                state.dirty = true;
                MarkDirty();
            }
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    RefreshWriteOrder();
    ++poseStamp;
    for (BodyState* state : writeOrder) {
        if (!state->inWorld) continue;
        // A body at rest below one that moved is written too, or its object would carry it off.
        const bool carried = state->ancestorBody && state->ancestorBody->movedStamp == poseStamp;
        if (carried) state->movedStamp = poseStamp;
        if (state->component->_isKinematic || !(carried || state->body->isActive())) continue;
        Transform& transform = *state->transform;
        const btTransform& bodyPose = state->body->getWorldTransform();
        const btTransform pose = state->offsetIsIdentity ? bodyPose : bodyPose * state->offset.inverse();
        const Vector3 position = FromBullet(pose.getOrigin());
        const Quaternion rotation = FromBullet(pose.getRotation());
        if (const Transform* parent = transform.parent()) {
            const BodyState* body = state->parentBody;
            const WorldPose above = body && body->poseStamp == poseStamp && body->transform == parent
                                        ? body->pose
                                        : PoseOf(*parent);
            PlaceAt(transform, above, position, rotation);
            state->pose = Below(above, transform);
        } else {
            transform.SetLocalPosition(position);
            transform.SetLocalRotation(rotation);
            state->pose = WorldPose{position, transform.localRotation(), transform.localScale(), 0, 0, true};
        }
        state->poseStamp = poseStamp;
        state->movedStamp = poseStamp;
        // Our own write is not a teleport. The bodies above were written first, so the version is final.
        state->version = transform.version();
    }
}

void PhysicsWorld::Impl::CheckBrokenJoints(World& world) {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        JointState& state = *joints[i];
        if (!state.constraint || state.constraint->isEnabled()) continue;
        state.component->_broken = true;
        RemoveConstraint(state);
        world.Destroy(*state.component);
    }
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() != static_cast<int>(ObjectKind::Body))
        return static_cast<const ColliderState*>(object->getUserPointer())->component;
    const auto& parts = static_cast<const BodyState*>(object->getUserPointer())->shapeParts;
    if (parts.size() == 1) return parts.front()->component;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < parts.size())
        return parts[static_cast<std::size_t>(childIndex)]->component;
    return nullptr;
}

uint64_t PhysicsWorld::Impl::SerialOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == static_cast<int>(ObjectKind::Body))
        return static_cast<const BodyState*>(object->getUserPointer())->component->_serial;
    return static_cast<const ColliderState*>(object->getUserPointer())->component->_serial;
}

void PhysicsWorld::Impl::CollectStays() {
    stayKeys.clear();
    const int trigger = static_cast<int>(ObjectKind::Trigger);
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        if (object0->getUserIndex() != trigger && object1->getUserIndex() != trigger) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps near misses in its manifolds; only a real overlap counts.
            if (point.getDistance() > 0) continue;
            Collider* a = ColliderOf(object0, point.m_index0);
            Collider* b = ColliderOf(object1, point.m_index1);
            if (!a || !b) continue;
            // The trigger first; of two triggers, the older.
            if (!a->_isTrigger || (b->_isTrigger && b->_serial < a->_serial)) std::swap(a, b);
            stayKeys.push_back({a->_serial, b->_serial, a, b});
        }
    }
    std::sort(stayKeys.begin(), stayKeys.end());
    stayKeys.erase(std::unique(stayKeys.begin(), stayKeys.end()), stayKeys.end());
    stays.clear();
    for (const StayKey& key : stayKeys)
        stays.push_back({Handle<Collider>(key.a), Handle<Collider>(key.b)});
}

void PhysicsWorld::Impl::DeliverStays(World& world) {
    lastStayCount = stays.size();
    // Handlers may disable or destroy colliders; every call checks both sides again.
    for (const Stay& stay : stays) {
        Collider* a = stay.a.Get();
        Collider* b = stay.b.Get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        DeliverTo(world, a->gameObject(), *b);
        a = stay.a.Get();
        b = stay.b.Get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        DeliverTo(world, b->gameObject(), *a);
    }
    stays.clear();
}

void PhysicsWorld::Impl::DeliverTo(World& world, GameObject& object, Collider& other) {
    // Handles: a handler may destroy components of this object.
    std::vector<Handle<Component>> targets;
    targets.reserve(object.componentCount());
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        targets.emplace_back(&object.GetComponentAt(i));
    const Handle<Collider> otherAlive(&other);
    for (const auto& handle : targets) {
        Component* component = handle.Get();
        if (!component || !component->isActiveAndEnabled()) continue;
        if (!otherAlive || !other.isActiveAndEnabled()) return;
        try {
            component->OnTriggerStay(other);
        } catch (const std::exception& error) {
            world.log.Error("OnTriggerStay of '" + object.name + "' failed: " + error.what());
        }
    }
}

// ---- debug dump ----

namespace {

std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

std::string Vec(const btVector3& v) {
    return Format("(%.3f, %.3f, %.3f)", v.x(), v.y(), v.z());
}

} // namespace

std::string PhysicsWorld::DebugDump() const {
    const Impl& impl = *_impl;
    std::string out = Format("physics step %llu: %zu bodies, %zu colliders, %zu joints\n",
                             static_cast<unsigned long long>(impl.steps), impl.bodies.size(),
                             impl.colliders.size(), impl.joints.size());

    const std::vector<const BodyState*> bodies = Impl::InCreationOrder(impl.bodies);
    for (const BodyState* state : bodies) {
        const Rigidbody& component = *state->component;
        const btRigidBody& body = *state->body;
        const btTransform& pose = body.getWorldTransform();
        const btQuaternion rotation = pose.getRotation();
        out += Format("body #%llu '%s' %s mass %.3f%s%s pos ",
                      static_cast<unsigned long long>(component._serial), component.gameObject().name.c_str(),
                      component._isKinematic ? "kinematic" : "dynamic", component._mass,
                      component._useGravity ? "" : " no-gravity",
                      component._constraints == RigidbodyConstraints::FreezePositionY ? " freeze-y" : "");
        out += Vec(pose.getOrigin()) +
               Format(" rot (%.3f, %.3f, %.3f, %.3f) vel ", rotation.x(), rotation.y(), rotation.z(),
                      rotation.w()) +
               Vec(body.getLinearVelocity()) + " spin " + Vec(body.getAngularVelocity()) +
               (body.isActive() ? " awake" : " asleep") + Format(" colliders %zu\n", state->colliders.size());
    }

    const std::vector<const ColliderState*> colliders = Impl::InCreationOrder(impl.colliders);
    for (const ColliderState* state : colliders) {
        const Collider& component = *state->component;
        const char* type = dynamic_cast<const BoxCollider*>(&component)       ? "box"
                           : dynamic_cast<const CapsuleCollider*>(&component) ? "capsule"
                                                                              : "collider";
        out += Format("collider #%llu '%s' %s %s ", static_cast<unsigned long long>(component._serial),
                      component.gameObject().name.c_str(), type, component._isTrigger ? "trigger" : "solid");
        out += state->body ? Format("of body #%llu\n",
                                    static_cast<unsigned long long>(state->body->component->_serial))
                           : std::string("static\n");
    }

    const std::vector<const JointState*> joints = Impl::InCreationOrder(impl.joints);
    for (const JointState* state : joints) {
        const Joint& component = *state->component;
        const char* type = dynamic_cast<const FixedJoint*>(&component) ? "fixed" : "configurable";
        const Rigidbody* connected = component.connectedBody();
        out += Format("joint #%llu '%s' %s to '%s' break %.3f %s\n",
                      static_cast<unsigned long long>(component._serial), component.gameObject().name.c_str(),
                      type, connected ? connected->gameObject().name.c_str() : "(world)",
                      component._breakForce, state->constraint ? "active" : "inactive");
    }

    struct Touch {
        uint64_t first;
        uint64_t second;
        std::string line;
    };
    std::vector<Touch> touches;
    for (int i = 0; i < impl.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold =
            const_cast<btCollisionDispatcher&>(impl.dispatcher).getManifoldByIndexInternal(i);
        int points = 0;
        btScalar deepest = 0;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btScalar distance = manifold->getContactPoint(p).getDistance();
            if (distance > 0) continue;
            ++points;
            deepest = std::min(deepest, distance);
        }
        if (!points) continue;
        uint64_t first = impl.SerialOf(manifold->getBody0());
        uint64_t second = impl.SerialOf(manifold->getBody1());
        if (second < first) std::swap(first, second);
        touches.push_back(
            {first, second,
             Format("contact #%llu #%llu points %d depth %.4f\n", static_cast<unsigned long long>(first),
                    static_cast<unsigned long long>(second), points, -deepest)});
    }
    std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    for (const Touch& touch : touches)
        out += touch.line;
    return out;
}

} // namespace engine
