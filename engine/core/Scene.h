#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

/// An open scene: a name, its position in the build list (-1 when it has none) and the root objects it owns.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _loaded; }
    World& world() const { return *_world; }

    std::size_t rootCount() const { return _roots.size(); }
    GameObject& GetRoot(std::size_t index) const { return *_roots[index]; }
    /// Makes a new root object in this scene.
    GameObject& CreateGameObject(std::string name);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    friend class World;

    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void AdoptRoot(std::unique_ptr<GameObject> root, std::size_t index);
    std::size_t RootIndex(const GameObject& root) const;

    World* _world;
    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace engine
