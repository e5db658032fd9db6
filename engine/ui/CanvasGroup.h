#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Fades and gates a canvas element and everything below it.
class CanvasGroup : public Component {
public:
    /// Opacity multiplied into every element below, 0..1.
    float alpha = 1;
    /// Whether elements below take taps.
    bool interactable = true;
    /// Whether the group catches taps at all (false lets them through to what lies behind).
    bool blocksRaycasts = true;
};

} // namespace engine
