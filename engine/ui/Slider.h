#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class RectTransform;

/// A bar whose fill and handle show a value between a minimum and a maximum.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    /// Stretched from the bar's left edge to the value (optional).
    Handle<RectTransform> fillRect;
    /// Anchored at the value along the bar (optional).
    Handle<RectTransform> handleRect;

    float value() const { return _value; }
    /// Clamps to the range, moves the fill and the handle; raises onValueChanged when the value changes.
    void SetValue(float value);
    /// Position of the value in the range, 0..1.
    float normalizedValue() const;

    /// Raised by SetValue with the new value.
    Event<float> onValueChanged;

    void Awake() override;

private:
    void UpdateVisuals();

    float _value = 0;
};

} // namespace engine
