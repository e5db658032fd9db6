#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Keeps its element on the part of the screen its canvas calls safe: every frame, in its update, its
/// anchors become the canvas's rectangle less the safe-area insets, so what lies below keeps out of a
/// notch and rounded corners. The element's offsets are left alone. Needs a RectTransform.
class SafeArea : public Component {
public:
    void Update() override;
    /// Applies the canvas's insets now (also done every frame).
    void Fit();
};

} // namespace engine
