/*
 * Reads a keyframed curve by holding the end values outside the keys and blending linearly between
 * neighbours.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>

namespace engine {

EaseCurve::EaseCurve(std::initializer_list<Key> list) : keys(list) {}

float EaseCurve::Evaluate(float time) const {
    // A curve without keys acts as linear easing.
    if (keys.empty()) return time;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave a time strictly between the end keys, so a key exists on both sides.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}

} // namespace engine
