#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/JointDescription.h"

#include <limits>

namespace engine {

class Rigidbody;

namespace detail {
struct JointState;
}

/// A joint between the Rigidbody on its own object and `connectedBody` (none: the world). It holds the
/// two bodies in the pose they have when the joint is made (or when the connected body is set); the
/// anchor is the joint object's origin plus `anchor`. Joined bodies do not collide with each other.
/// Destroying or disabling the component removes the constraint at once. A connected body that is
/// destroyed leaves the joint inactive (it does not fall back to the world).
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return _connectedBody.Get(); }
    /// Joins to `body` (nullptr: the world) from the next physics step, in the bodies' poses of then.
    void SetConnectedBody(Rigidbody* body);
    /// Newtons the joint bears before it breaks (the component is then destroyed); +infinity never breaks.
    float breakForce() const { return _breakForce; }
    void SetBreakForce(float newtons);
    /// Joint point in the joint object's local space.
    Vector3 anchor() const { return _anchor; }
    void SetAnchor(const Vector3& value);
    /// True once the joint has broken under a force above breakForce.
    bool isBroken() const { return _broken; }
    /// True while the constraint is in the physics world.
    bool isActive() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint() = default;
    /// The settings of a subclass changed; they are applied to a live constraint at once.
    void SettingsChanged();

private:
    friend class PhysicsWorld;

    /// How this joint holds its bodies, as of now.
    virtual JointDescription Describe() const = 0;

    detail::JointState* _state = nullptr;
    Handle<Rigidbody> _connectedBody;
    float _breakForce = std::numeric_limits<float>::infinity();
    Vector3 _anchor{0};
    bool _broken = false;
    uint64_t _serial = 0;
};

} // namespace engine
