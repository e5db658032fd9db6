/*
 * Keeps a scene's root objects in sibling order and passes their ownership in and out. Reordering
 * a root is a TakeRoot followed by an AdoptRoot; the object stays at its address, as just the
 * owning pointer moves.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : _world(&world), _name(std::move(name)), _buildIndex(buildIndex) {}

// Defined here because freeing the roots needs the complete GameObject type.
Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name) {
    _roots.push_back(std::make_unique<GameObject>(*_world, *this, std::move(name)));
    return *_roots.back();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    // The root must belong to this scene: for a stranger RootIndex returns the root count, which
    // is past the end.
    const std::size_t index = RootIndex(root);
    std::unique_ptr<GameObject> owned = std::move(_roots[index]);
    _roots.erase(_roots.begin() + static_cast<std::ptrdiff_t>(index));
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root, std::size_t index) {
    index = std::min(index, _roots.size());
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

std::size_t Scene::RootIndex(const GameObject& root) const {
    const auto found =
        std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
    return static_cast<std::size_t>(found - _roots.begin());
}

} // namespace engine
