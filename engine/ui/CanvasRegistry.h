#pragma once

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Canvas;
class World;

/// The enabled canvases of a world. Canvases list themselves when enabled and leave when disabled or
/// destroyed, so drawing the screens and finding what a tap hits read this list instead of walking every
/// object of the world (which grows with the level's stages) each frame.
class CanvasRegistry : public WorldSystem {
public:
    /// The world's registry, added on first use.
    static CanvasRegistry& Of(World& world);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    /// The enabled canvases from the lowest sorting order to the highest; among equal orders in the order
    /// of the object tree (the open scenes in turn, then the objects kept across loads), where the later
    /// one lies above.
    std::vector<Canvas*> InDrawOrder() const;

private:
    std::vector<Handle<Canvas>> _canvases;
};

} // namespace engine
