#pragma once

#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class Mesh;

/// Draws a character's mesh posed by its animator.
class SkinnedMeshRenderer : public Renderer {
public:
    /// Name of the model to draw.
    std::string mesh;
    /// A mesh of this renderer's own (made in code); drawn instead of the named one when set.
    std::shared_ptr<Mesh> sharedMesh;
    /// The pose its animator last gave it; the named model's bones that it leaves out stay at rest.
    Pose pose;
    /// Casts a soft round shadow on the ground below it, `shadowSize` wide.
    bool castBlobShadow = false;
    float shadowSize = 1;
};

} // namespace engine
