#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Lines up the active children of its element from left to right, `spacing` apart, the row centred on
/// the element, each child centred vertically. Runs at every layout of its canvas, before the children
/// are laid out; it owns the children's anchors, pivot and anchored position.
class HorizontalLayoutGroup : public Component {
public:
    /// Canvas units between neighbours.
    float spacing = 0;

    /// Places the children now.
    void Arrange();
};

} // namespace engine
