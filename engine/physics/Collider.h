#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <vector>

namespace engine {

class Rigidbody;

struct PairFilter;
namespace detail {
struct ColliderState;
}

/// A volume on its object. Solid colliders collide; a trigger collides with nothing and instead reports,
/// every physics step, each enabled collider it overlaps (OnTriggerStay on the components of both
/// objects), when at least one of the two belongs to a body. A collider belongs to the Rigidbody on its
/// object or on the nearest ancestor; without one it is static (ground, obstacles) and follows its
/// object's transform. Its size follows the object's world scale.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    /// Centre in the object's local space.
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& value);
    /// The enabled body this collider belongs to as of the last physics step, or nullptr when static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    /// Size or shape changed: the collider is rebuilt before the next physics step.
    void MarkChanged();

private:
    friend class PhysicsWorld;
    friend struct PairFilter;

    /// This collider's volume at the given world scale.
    virtual ColliderShape Shape(const Vector3& scale) const = 0;

    detail::ColliderState* _state = nullptr;
    bool _isTrigger = false;
    Vector3 _center{0};
    uint64_t _serial = 0;
    /// Colliders this one neither collides with nor reports (PhysicsWorld::IgnoreCollision).
    std::vector<Handle<Collider>> _ignored;
};

} // namespace engine
