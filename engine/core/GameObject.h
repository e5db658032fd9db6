#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Scene;
class World;

/// A node of a scene: a name, a tag, an active flag, its components and its Transform. It owns its
/// components and its children; its scene owns it when it is a root.
class GameObject : public Object {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    std::string tag = "Untagged";

    World& world() const { return *_world; }
    Scene& scene() const { return *_scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Shows or hides the object; hiding stops the waiting routines of its components and those below it.
    void SetActive(bool value);
    bool CompareTag(const std::string& value) const { return tag == value; }
    /// True from the moment a destroy has been carried out on it (or one of its ancestors).
    bool isDestroyed() const { return _destroyed; }

    /// Adds a component; it is created (Awake, OnEnable) at once if the object is alive and active, or with
    /// the rest of its scene or copy when that is still being built.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // A type that declares its own Update / FixedUpdate (or inherits one) is put on the frame lists.
        constexpr bool wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        constexpr bool wantsFixed = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        Attach(std::move(component), std::type_index(typeid(T)), wantsUpdate, wantsFixed);
        return ref;
    }

    template <typename T> T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        return found;
    }
    /// First T on this object or below it, depth first; inactive objects are skipped unless asked for.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// First T on this object or one of its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->parent())
            if (T* found = at->GetComponent<T>()) return found;
        return nullptr;
    }

    std::size_t componentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *_components[index]; }
    std::size_t childCount() const { return _children.size(); }
    GameObject& GetChild(std::size_t index) const { return *_children[index]; }
    GameObject* parent() const;

private:
    friend class Transform;
    friend class World;
    friend class Scene;

    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        for (const auto& child : _children)
            child->CollectInChildren(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, std::type_index type, bool wantsUpdate,
                bool wantsFixed);
    void RefreshActive(bool parentActive);
    void MarkDestroyed();
    void MoveToScene(Scene& scene);

    World* _world;
    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
};

} // namespace engine
