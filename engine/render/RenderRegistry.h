#pragma once

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Camera;
class GameObject;
class Renderer;
class Transform;
class World;

/// The enabled renderers and cameras of a world, in the order they were enabled. Renderers and cameras
/// list themselves when enabled and leave when disabled or destroyed, so the drawing pass and the main
/// camera lookup read these lists instead of walking the object tree.
class RenderRegistry : public WorldSystem {
public:
    /// The world's registry, added on first use.
    static RenderRegistry& Of(World& world);

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);

    /// Enabled renderers; entries whose renderer died without being disabled read empty.
    const std::vector<Handle<Renderer>>& renderers() const { return _renderers; }
    const std::vector<Handle<Camera>>& cameras() const { return _cameras; }
    /// The first enabled camera tagged "MainCamera", or null.
    Camera* mainCamera() const;

    /// Leaves everything drawn at or below `root` out of the frames while hidden (a part of the world the
    /// player has not reached), without touching its renderers: their own enabled state and the game's
    /// changes to it stand when the part is shown again.
    void SetHidden(GameObject& root, bool hidden);
    /// At or below a hidden object.
    bool IsHidden(const Transform& transform) const;

private:
    std::vector<Handle<Renderer>> _renderers;
    std::vector<Handle<Camera>> _cameras;
    std::vector<Handle<GameObject>> _hidden;
};

} // namespace engine
