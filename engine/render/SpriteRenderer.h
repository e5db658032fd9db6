#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

/// A flat picture in the world (emoji bubbles, badges). Drawn while enabled and active.
class SpriteRenderer : public Renderer {
public:
    /// Name of the picture to draw.
    std::string sprite;
    Color color{1, 1, 1, 1};
    /// Width and height in world units (the picture's own proportions are not kept).
    Vector2 size{1, 1};
    /// Drawn over world geometry (badges) instead of hidden behind it.
    bool alwaysOnTop = false;
};

} // namespace engine
