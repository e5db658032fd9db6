#pragma once

#include "game/core/NumberFormat.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// Small helpers used across the game.
struct ExtensionMethods {
    /// Maps `from` linearly from [fromMin, fromMax] onto [toMin, toMax], without clamping.
    static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);
    /// After `delay` seconds of game time, shows (`state` true) or hides `go`; the wait runs on the utility
    /// and is dropped if `go` is gone by then.
    static void Toggle(engine::GameObject& go, bool state, float delay);
    /// `value` rounded to a whole number (halves away from zero) in the "N0" format: "1,200".
    static std::string FormatN0(double value, const NumberFormat& format = {});
};

} // namespace game
