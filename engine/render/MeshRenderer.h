#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class Mesh;

/// Draws a mesh at its object's placement.
class MeshRenderer : public Renderer {
public:
    /// Name of the mesh to draw ("Cube", "Capsule", ... or an authored model).
    std::string mesh;
    /// A mesh of this renderer's own (made in code); drawn instead of the named one when set.
    std::shared_ptr<Mesh> sharedMesh;
    /// Casts a soft round shadow on the ground below it, `shadowSize` wide.
    bool castBlobShadow = false;
    float shadowSize = 1;
};

} // namespace engine
