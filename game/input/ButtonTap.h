#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace engine {
class World;
}

namespace game {

/// A player's tap on a named button, through the pointer and the canvas's hit testing.
struct ButtonTap {
    /// Where a tap reaches the button: its centre, when the button takes input and the topmost element
    /// there is the button or lies inside it.
    static std::optional<engine::Vector2> Reachable(engine::World& world, std::string_view name);
    /// Taps the button (a press and a release at its centre, carried out in the next input phase); false,
    /// with nothing injected, when the button cannot be reached.
    static bool Tap(engine::World& world, std::string_view name);
};

} // namespace game
