#pragma once

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

/// Draws a character's mesh posed by its animator.
class SkinnedMeshRenderer : public Renderer {
public:
    /// Name of the model to draw.
    std::string mesh;
};

} // namespace engine
