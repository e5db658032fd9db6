#pragma once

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
};

} // namespace engine
