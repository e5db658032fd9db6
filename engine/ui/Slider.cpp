/*
 * Clamps a value, turns it into a fraction of the range and writes that to the anchors of the fill
 * and handle.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Slider::Awake() {
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    // std::clamp needs its bounds in order, so a slider with minValue above maxValue works too.
    const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    onValueChanged.Raise(_value);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by 0; a value of 15 in 10..20 gives 0.5.
    return maxValue == minValue ? 0.0f : (_value - minValue) / (maxValue - minValue);
}

void Slider::UpdateVisuals() {
    const float at = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = at;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = at;
        handle->anchorMax.x = at;
    }
}

} // namespace engine
