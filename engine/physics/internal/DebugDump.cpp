/*
 * Writes the physics world out as text: a header with the step and counts, then bodies, colliders,
 * joints and touching contacts, one line apiece. Records are sorted by serial and contacts by
 * their pair of serials, so the order of the text does not hang on how the lists or Bullet happen
 * to store them. It reads the records and Bullet's current state and changes neither.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace engine {

// The user index tells which record type the user pointer holds, so it has to be checked before
// the cast. Anything not marked as a body is read as a ColliderState, which covers static
// colliders and triggers.
uint64_t PhysicsWorld::Impl::SerialOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == static_cast<int>(detail::ObjectKind::Body))
        return static_cast<const detail::BodyState*>(object->getUserPointer())->component->_serial;
    return static_cast<const detail::ColliderState*>(object->getUserPointer())->component->_serial;
}

namespace {

// Text beyond 255 characters is cut off, so a very long object name can cost a line its end,
// including the newline.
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

    // A component keeps its serial when it re-enters the world but its record is appended at the
    // end, so list order can differ from creation order.
    const std::vector<const detail::BodyState*> bodies = Impl::InCreationOrder(impl.bodies);
    for (const detail::BodyState* state : bodies) {
        const Rigidbody& component = *state->component;
        const btRigidBody& body = *state->body;
        // This is the pose of the centre of mass, which differs from the object's own pose when
        // the body has an offset.
        const btTransform& pose = body.getWorldTransform();
        const btQuaternion rotation = pose.getRotation();
        out += Format("body #%llu '%s' %s mass %.3f%s%s pos ",
                      static_cast<unsigned long long>(component._serial), component.gameObject().name.c_str(),
                      component._isKinematic ? "kinematic" : "dynamic", component._mass,
                      component._useGravity ? "" : " no-gravity",
                      component._constraints == RigidbodyConstraints::FreezePositionY ? " freeze-y" : "");
        // The rotation is printed as x, y, z, w. The collider count includes the body's triggers,
        // not just the parts of its shape.
        out += Vec(pose.getOrigin()) +
               Format(" rot (%.3f, %.3f, %.3f, %.3f) vel ", rotation.x(), rotation.y(), rotation.z(),
                      rotation.w()) +
               Vec(body.getLinearVelocity()) + " spin " + Vec(body.getAngularVelocity()) +
               (body.isActive() ? " awake" : " asleep") + Format(" colliders %zu\n", state->colliders.size());
    }

    const std::vector<const detail::ColliderState*> colliders = Impl::InCreationOrder(impl.colliders);
    for (const detail::ColliderState* state : colliders) {
        const Collider& component = *state->component;
        // The shape is built at scale 1 merely to read its kind; its sizes are not used.
        const char* type =
            component.Shape(Vector3(1)).kind == ColliderShape::Kind::Capsule ? "capsule" : "box";
        out += Format("collider #%llu '%s' %s %s ", static_cast<unsigned long long>(component._serial),
                      component.gameObject().name.c_str(), type, component._isTrigger ? "trigger" : "solid");
        // Static here means without a body, so a trigger can be listed as static too.
        out += state->body ? Format("of body #%llu\n",
                                    static_cast<unsigned long long>(state->body->component->_serial))
                           : std::string("static\n");
    }

    const std::vector<const detail::JointState*> joints = Impl::InCreationOrder(impl.joints);
    for (const detail::JointState* state : joints) {
        const Joint& component = *state->component;
        const char* type = component.Describe().freeRotation ? "configurable" : "fixed";
        const Rigidbody* connected = component.connectedBody();
        // A joint is inactive while it has no constraint, for instance because its own object has
        // no body in the world.
        out += Format("joint #%llu '%s' %s to '%s' break %.3f %s\n",
                      static_cast<unsigned long long>(component._serial), component.gameObject().name.c_str(),
                      type, connected ? connected->gameObject().name.c_str() : "(world)",
                      component._breakForce, state->constraint ? "active" : "inactive");
    }

    // Lines are formatted first and kept with their serials, so they can be sorted before they are
    // written.
    struct Touch {
        uint64_t first;
        uint64_t second;
        std::string line;
    };
    std::vector<Touch> touches;
    for (int i = 0; i < impl.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold =
            const_cast<btCollisionDispatcher&>(impl.dispatcher).getManifoldByIndexInternal(i);
        // Bullet also keeps points that are close but still apart, and those are skipped.
        // Distances of 0.01, -0.002 and -0.005 count as 2 points with a depth of 0.0050.
        int points = 0;
        btScalar deepest = 0;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btScalar distance = manifold->getContactPoint(p).getDistance();
            if (distance > 0) continue;
            ++points;
            deepest = std::min(deepest, distance);
        }
        // A pair that is merely near, with no point touching, gets no line.
        if (!points) continue;
        uint64_t first = impl.SerialOf(manifold->getBody0());
        uint64_t second = impl.SerialOf(manifold->getBody1());
        // Which object Bullet calls the first is arbitrary; with the smaller serial in front, a
        // pair reads the same either way. Bodies and colliders draw from one counter, so their
        // serials do not clash.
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
