#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

/// A flat picture in the world (emoji bubbles, badges). Drawn while enabled and active.
class SpriteRenderer : public Component {
public:
    /// Name of the picture to draw.
    std::string sprite;
    Color color{1, 1, 1, 1};
};

} // namespace engine
