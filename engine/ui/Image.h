#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

/// A coloured picture on the canvas.
class Image : public Graphic {
public:
    /// Name of the picture; empty draws a plain rectangle in `color`.
    std::string sprite;
    /// Portion shown of a filled image (timer bars), 0..1.
    float fillAmount = 1;
};

} // namespace engine
