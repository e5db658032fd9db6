#pragma once

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned rectangle: its lower-left corner and its size, y up.
struct Rect {
    Vector2 min{0};
    Vector2 size{0};

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    /// Edges included.
    bool Contains(const Vector2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
