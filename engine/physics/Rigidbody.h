#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

namespace detail {
struct BodyState;
}

/// Which motions of a body the solver leaves out.
enum class RigidbodyConstraints {
    None,
    /// World y stays where it is; x, z and every rotation move freely.
    FreezePositionY,
};

/// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,          ///< newtons, over the next step
    Acceleration,   ///< metres per second squared, over the next step, whatever the mass
    Impulse,        ///< newton seconds, at once
    VelocityChange, ///< metres per second, at once, whatever the mass
};

/// A rigid body on its object. Its shape is made of the enabled solid colliders on the object and on the
/// objects below it that have no body of their own; its centre of mass is their centre. A dynamic body
/// moves by physics and writes its pose to the object after each step (writing the object's transform
/// teleports it); a kinematic body follows its object's transform, also when a parent moves it.
/// Disabled or inactive, the body is out of the physics world and keeps its velocity for its return.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms; values below 1e-4 are raised to it. 1 by default.
    float mass() const { return _mass; }
    void SetMass(float value);
    /// Linear and angular damping per second (0 and 0.05 by default).
    float drag() const { return _drag; }
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    /// Solver iterations a step for the joints on this body, a joint taking the larger count of its two
    /// bodies; 0, the default, leaves them at the world's (10). Fewer is cheaper and softer: a body held
    /// in a pose can do with few, a limp one comes to rest only with the full count.
    int solverIterations() const { return _solverIterations; }
    /// Values below 0 are taken as 0.
    void SetSolverIterations(int value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return _isKinematic; }
    /// A body made dynamic starts from rest.
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints value);

    /// Metres per second of the centre of mass (a kinematic body reports its motion of the last step).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    /// Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    /// Pushes the centre of mass; ignored by a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Turns the body about its centre of mass (newton metres, or as ForceMode says); ignored when kinematic.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// World position of the centre of mass.
    Vector3 worldCenterOfMass() const;

    /// True while the body rests and is left out of the simulation until something wakes it.
    bool isSleeping() const;
    void WakeUp();
    /// Puts a moving body to rest where it stands, from the next physics step on (its velocities
    /// cleared), as if it had come to rest: it costs no simulation until something wakes it (a touch,
    /// a push, a joined body that moves, WakeUp). For parts of the world the player has not reached.
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    detail::BodyState* _state = nullptr;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    int _solverIterations = 0;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    // Kept while the body is out of the physics world.
    Vector3 _velocity{0};
    Vector3 _angularVelocity{0};
    uint64_t _serial = 0;
};

} // namespace engine
