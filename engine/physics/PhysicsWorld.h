#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class World;

/// The physics of one World: a Bullet dynamics world, the bodies, colliders and joints of the enabled
/// components, stepped once per physics step by the world's fixed step (which follows the time scale).
///
/// One step, in this order: changed components are (re)built; kinematic bodies, static colliders and
/// triggers take their objects' poses, and dynamic bodies whose transform was written are teleported
/// there; Bullet steps; dynamic bodies write their poses back; joints that broke are destroyed; then the
/// trigger stays of the step are delivered. Same inputs give the same results. A body slower than 0.8 m/s
/// and 1 rad/s for a second goes to sleep, with everything joined to it, until something wakes it.
class PhysicsWorld final : public WorldSystem {
public:
    /// After the fixed-step tweens (order 0), so a tween that moves a kinematic body is seen in that step.
    static constexpr int Order = 100;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(World& world, float fixedDeltaTime) override;

    /// Metres per second squared; (0, -9.81, 0) by default.
    Vector3 gravity() const;
    void SetGravity(const Vector3& value);
    /// Stops (or, with `ignore` false, restores) collisions and trigger stays between `a` and `b`, from the
    /// next step on, until either collider is destroyed; disabling a collider keeps the setting. Two
    /// bodies meet while any pair of their solid colliders is not ignored.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    /// Physics steps run by this world.
    uint64_t stepCount() const;
    /// Trigger stays delivered in the last step (pairs, each reported to both sides).
    std::size_t lastStayCount() const;
    /// Text listing of every body (pose, velocity, state), joint and touching pair as of the last step, in
    /// creation order; for tests and bug reports.
    std::string DebugDump() const;

private:
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;
    struct Impl;

    // Called by the components as they enter and leave the world or change.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body, bool kinematicChanged);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// `rejoin`: the joint is made anew from the bodies' current poses.
    void JointChanged(Joint& joint, bool rejoin);
    /// Rigidbody::Sleep: the body sleeps once it is in the world, its joints built, before the next step.
    void PutToSleep(Rigidbody& body);
    void CancelSleep(Rigidbody& body);

    std::unique_ptr<Impl> _impl;
};

/// The physics of `world`, made (and added to it) on first use.
PhysicsWorld& Physics(World& world);

} // namespace engine
