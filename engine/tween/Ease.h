#pragma once

#include <cstdint>

namespace engine {

/// Overshoot of the back eases when none is given (about 10% past the end).
inline constexpr float DefaultOvershoot = 1.70158f;

/// The easing curves. `Unset` takes the service's default; `Custom` reads the tween's EaseCurve.
enum class Ease : uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,
};

namespace ease {
/// The project's default curve, inline for the frame loop and the jump's arcs.
inline float OutQuad(float u) {
    return u * (2 - u);
}
} // namespace ease

/// A stateless easing: maps u in [0, 1] to the eased fraction; `overshoot` is read by the back eases only.
using EaseFunction = float (*)(float u, float overshoot);

/// The one table of easings, indexed by Ease (Unset and Custom hold linear).
extern const EaseFunction EaseTable[];

/// The function of `ease` from the table.
inline EaseFunction EaseFunctionOf(Ease ease) {
    return EaseTable[static_cast<unsigned>(ease)];
}

/// Eased fraction at u; not clamped, so overshooting eases leave 0..1.
inline float Evaluate(Ease ease, float u, float overshoot = DefaultOvershoot) {
    return EaseFunctionOf(ease)(u, overshoot);
}

} // namespace engine
