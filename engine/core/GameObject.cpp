#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : _world(&world), _scene(&scene), _transform(*this) {
    this->name = std::move(name);
}

GameObject::~GameObject() {
    // Children and components were torn down (OnDestroy) by the world before this runs; free children
    // last to first, then the components.
    while (!_children.empty())
        _children.pop_back();
    while (!_components.empty())
        _components.pop_back();
}

GameObject* GameObject::parent() const {
    return _transform.parent() ? &_transform.parent()->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, bool wantsUpdate,
                        bool wantsFixed) {
    Component& ref = *component;
    ref._gameObject = this;
    ref._wantsUpdate = wantsUpdate;
    ref._wantsFixedUpdate = wantsFixed;
    ref._executionOrder = _world->ExecutionOrderOf(type);
    _components.push_back(std::move(component));
    _world->OnComponentAttached(ref);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value || _destroyed) return;
    _activeSelf = value;
    const GameObject* above = parent();
    RefreshActive(above ? above->_activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool active = parentActive && _activeSelf;
    if (active == _activeInHierarchy) return;
    const World::FreeHold hold(*_world);
    _activeInHierarchy = active;
    // A callback that changed this object's activity again (or destroyed it) has taken over the rest.
    const auto overtaken = [&] { return _activeInHierarchy != active || _destroyed; };
    // Index loops: an Awake or OnEnable may add components or children.
    for (std::size_t i = 0; i < _components.size() && !overtaken(); ++i) {
        Component& component = *_components[i];
        if (component._destroying) continue;
        if (active) {
            if (!component._awoken && !_world->_buildDepth)
                _world->AwakeComponent(component);
            else if (component._awoken && component._enabled)
                _world->ActivateComponent(component);
        } else if (component._awoken) {
            _world->StopRoutinesOf(component);
            _world->DeactivateComponent(component);
        }
    }
    for (std::size_t i = 0; i < _children.size() && !overtaken(); ++i)
        _children[i]->RefreshActive(active);
}

void GameObject::MoveToScene(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children)
        child->MoveToScene(scene);
}

void GameObject::MarkDestroyed() {
    _destroyed = true;
    for (auto& child : _children)
        child->MarkDestroyed();
}

} // namespace engine
