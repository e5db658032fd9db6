/*
 * Forwards a component's requests to its game object and world, adding its own enabled and
 * destroying flags to the object's activity.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}

World& Component::world() const {
    return _gameObject->world();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroying && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // Before Awake, or under an inactive object, only the flag changes; GameObject::RefreshActive
    // reads it when the object next becomes active, so OnEnable isn't triggered early here.
    if (!_awoken || _destroying || !_gameObject->activeInHierarchy()) return;
    if (value)
        world().ActivateComponent(*this);
    else
        world().DeactivateComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    world().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    world().StopRoutinesOf(*this);
}

} // namespace engine
