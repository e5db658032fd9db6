#pragma once

namespace engine {

/// How far in from each edge of the screen the part of it that is free to use begins (past a notch, a
/// camera cut-out or rounded corners), as fractions of the screen's width (left, right) and height (top,
/// bottom). All zero on a plain rectangle.
struct EdgeInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const EdgeInsets&) const = default;
};

} // namespace engine
