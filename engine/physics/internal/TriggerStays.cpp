/*
 * Turns the overlaps Bullet found into OnTriggerStay calls, in two stages. CollectStays reads the
 * contact manifolds and leaves one entry per overlapping pair in stays; DeliverStays then calls
 * the components on both sides and empties the list. Handlers can change the scene, so the pairs
 * are held as handles between the stages and no manifold is read while handlers run.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

// The user index tells which state type the user pointer holds, so it must be checked before the
// cast. A body with one part ignores childIndex. With three parts, 0 to 2 pick a part and anything
// else gives null, which CollectStays skips; shapeParts must therefore keep the order of the
// shape's children.
Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() != static_cast<int>(detail::ObjectKind::Body))
        return static_cast<const detail::ColliderState*>(object->getUserPointer())->component;
    const auto& parts = static_cast<const detail::BodyState*>(object->getUserPointer())->shapeParts;
    if (parts.size() == 1) return parts.front()->component;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < parts.size())
        return parts[static_cast<std::size_t>(childIndex)]->component;
    return nullptr;
}

void PhysicsWorld::Impl::CollectStays() {
    stayKeys.clear();
    const int trigger = static_cast<int>(detail::ObjectKind::Trigger);
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        // Contacts between two solid objects are no stays.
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
    // A pair touching at three points gives three equal keys. Sorting puts them side by side,
    // which unique needs to leave just one.
    std::sort(stayKeys.begin(), stayKeys.end());
    stayKeys.erase(std::unique(stayKeys.begin(), stayKeys.end()), stayKeys.end());
    stays.clear();
    for (const StayKey& key : stayKeys)
        stays.push_back({Handle<Collider>(key.a), Handle<Collider>(key.b)});
}

void PhysicsWorld::Impl::DeliverStays(World& world) {
    // Counts the collected pairs, including those skipped below.
    lastStayCount = stays.size();
    // Handlers may disable or destroy colliders; every call checks both sides again.
    for (const Stay& stay : stays) {
        Collider* a = stay.a.Get();
        Collider* b = stay.b.Get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        DeliverTo(world, a->gameObject(), *b);
        // The first side's handlers may have destroyed or disabled either collider, so both
        // pointers are fetched anew before the second side is told.
        a = stay.a.Get();
        b = stay.b.Get();
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        DeliverTo(world, b->gameObject(), *a);
    }
    stays.clear();
}

// Lists the components before the first handler runs, so one added by a handler gets no call for
// this pair.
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
        // Without the other collider no remaining component has anything to be told, so the whole
        // delivery ends. The handle is tested first, because `other` may dangle.
        if (!otherAlive || !other.isActiveAndEnabled()) return;
        // A handler that throws a standard exception is logged, and the components after it still
        // get their call.
        try {
            component->OnTriggerStay(other);
        } catch (const std::exception& error) {
            world.log.Error("OnTriggerStay of '" + object.name + "' failed: " + error.what());
        }
    }
}

} // namespace engine
