#pragma once

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Camera;
class Renderer;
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

private:
    std::vector<Handle<Renderer>> _renderers;
    std::vector<Handle<Camera>> _cameras;
};

} // namespace engine
