#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Something drawn on the canvas: its colour, and whether taps can land on it.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    /// Taps on its rectangle land on it (and go to the nearest button or input surface above it).
    bool raycastTarget = true;
};

} // namespace engine
