#pragma once

#include <vector>

namespace engine {

/// A custom easing: keyframes mapping time to value, read piecewise linearly. A tween reads it over
/// [0, last key time]; the curve is neither clamped nor normalised, so a last value other than 1 ends
/// the tween short of (or past) its end value.
class EaseCurve {
public:
    struct Key {
        float time;
        float value;
    };

    EaseCurve() = default;
    EaseCurve(std::initializer_list<Key> keys);

    /// Keys in ascending time.
    std::vector<Key> keys;

    /// Value at `time`; before the first key its value, after the last key its value.
    float Evaluate(float time) const;
    /// Time of the last key (0 for an empty curve).
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }
};

} // namespace engine
