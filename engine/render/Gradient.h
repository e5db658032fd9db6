#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <vector>

namespace engine {

/// A colour ramp over 0..1: keys sorted by time, linear blending between neighbours, the end keys held
/// beyond the ends. An empty gradient is white.
class Gradient {
public:
    struct Key {
        float time;
        Color color;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys) : _keys(std::move(keys)) {
        std::stable_sort(_keys.begin(), _keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
    }

    Color Evaluate(float time) const {
        if (_keys.empty()) return Color(1);
        if (time <= _keys.front().time) return _keys.front().color;
        for (std::size_t i = 1; i < _keys.size(); ++i) {
            const Key& a = _keys[i - 1];
            const Key& b = _keys[i];
            if (time > b.time) continue;
            const float span = b.time - a.time;
            return span <= 0 ? b.color : glm::mix(a.color, b.color, (time - a.time) / span);
        }
        return _keys.back().color;
    }

    const std::vector<Key>& keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

} // namespace engine
