#pragma once

#ifndef BENDRUN_OWN_ENGINE_PHYSICS
#error "engine/physics/internal/ belongs to engine_physics: other modules use its public headers"
#endif

// The Bullet world behind PhysicsWorld and the records of its components; private to engine/physics.
// Its work is split by job: building bodies, colliders and joints; syncing poses; trigger stays; the
// debug dump.

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

/// Pairs only the groups that can matter (see detail::group), never two parts of the same body, and never
/// two objects whose every pair of colliders is ignored (PhysicsWorld::IgnoreCollision).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    static bool Ignored(const Collider& a, const Collider& b);
    static void Ignore(Collider& a, Collider& b, bool ignore);
};

struct PhysicsWorld::Impl {
    using BodyState = detail::BodyState;
    using ColliderState = detail::ColliderState;
    using JointState = detail::JointState;

    Impl();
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

    // Building (BodyBuilding.cpp, JointBuilding.cpp).
    BodyState* FindBody(const Collider& collider) const;
    void MarkDirty() { anyDirty = true; }
    void ResolveDirty();
    void RebuildCollider(ColliderState& state);
    void RebuildBody(BodyState& state);
    void ConfigureBody(BodyState& state);
    void ApplyBodySettings(BodyState& state);
    void RemoveFromWorld(BodyState& state);
    void RebuildJoint(JointState& state);
    void RemoveConstraint(JointState& state);
    /// After an ignore setting changed: drops or restores the pair of the two colliders' Bullet objects.
    void RefreshPair(const Collider& a, const Collider& b);
    /// Copies the joint's settings and break force onto its live constraint for a step of `stepSeconds`.
    void ApplyJointSettings(JointState& state);
    /// Before a step: joints whose settings depend on the step's state or length.
    void RefreshJoints();
    /// Puts the bodies asked to sleep to sleep (those in the world; the others wait for it).
    void ApplySleeps();
    void CheckBrokenJoints(World& world);

    // Poses (PoseSync.cpp).
    void RefreshWriteOrder();
    void SyncPoses();
    void WriteBack();

    // Trigger stays (TriggerStays.cpp).
    void CollectStays();
    void DeliverStays(World& world);
    void DeliverTo(World& world, GameObject& object, Collider& other);
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

    // Debug dump (DebugDump.cpp).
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
    std::vector<Handle<Rigidbody>> sleepsAsked;
    bool writeOrderDirty = true;
    bool anyDirty = false;
    uint64_t writePass = 0;

    uint64_t nextSerial = 1;
    uint64_t steps = 0;
    float stepSeconds = 0.02f;

    std::vector<StayKey> stayKeys;
    std::vector<Stay> stays;
    std::size_t lastStayCount = 0;
};

} // namespace engine
