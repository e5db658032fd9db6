#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <algorithm>

namespace engine {

/// A bar whose fill shows a value between a minimum and a maximum.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;

    float value() const { return _value; }
    /// Clamps to the range; raises onValueChanged when the value changes.
    void SetValue(float value) {
        const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
        if (clamped == _value) return;
        _value = clamped;
        onValueChanged.Raise(_value);
    }
    /// Position of the value in the range, 0..1.
    float normalizedValue() const {
        return maxValue == minValue ? 0.0f : (_value - minValue) / (maxValue - minValue);
    }

    /// Raised by SetValue with the new value.
    Event<float> onValueChanged;

private:
    float _value = 0;
};

} // namespace engine
