#pragma once

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

/// Draws a mesh at its object's placement.
class MeshRenderer : public Renderer {
public:
    /// Name of the mesh to draw ("Cube", "Capsule", ... or an authored model).
    std::string mesh;
};

} // namespace engine
