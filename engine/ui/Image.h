#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

/// A coloured picture on the canvas.
class Image : public Component {
public:
    /// Name of the picture; empty draws a plain rectangle in `color`.
    std::string sprite;
    Color color{1, 1, 1, 1};
    /// Portion shown of a filled image (timer bars), 0..1.
    float fillAmount = 1;
};

} // namespace engine
