#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

/// A behaviour attached to a GameObject, which owns it. A component overrides only the lifecycle moments it
/// uses; the world calls them in the frame order written down in World.h.
class Component : public Object {
public:
    ~Component() override;

    /// Creation: once, when the object first comes alive active (scene load, instantiate, first activation).
    virtual void Awake() {}
    /// Before the first frame: once, for an enabled component, before its first Update.
    virtual void Start() {}
    /// Every frame, while enabled and active.
    virtual void Update() {}
    /// Every physics step, while enabled and active; the frame time then reads as the fixed step.
    virtual void FixedUpdate() {}
    /// Every physics step while a trigger on this object or on `other` overlaps the other collider.
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Destruction: once, for a component that was created (Awake ran).
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    /// Start has run; until then no physics step, trigger stay or update reaches the component.
    bool hasStarted() const { return _started; }

    /// Starts a waiting routine owned by this component: it runs at once up to its first wait and stops
    /// when the component is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroying = false;
    bool _wantsUpdate = false;
    bool _wantsFixedUpdate = false;
    bool _pendingStart = false;
    /// OnEnable ran and OnDisable has not since: keeps the two paired whatever a callback changes.
    bool _enableNotified = false;
    int _executionOrder = 0;
    int _updateSlot = -1;
    int _fixedSlot = -1;
};

} // namespace engine
