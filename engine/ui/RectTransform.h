#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Placement of a canvas element relative to its anchors, in canvas units.
class RectTransform : public Component {
public:
    /// Offset of the pivot from the anchor point.
    Vector2 anchoredPosition{0};
    Vector2 sizeDelta{100, 100};
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
};

} // namespace engine
