/*
 * Provides a linear remap, a delayed show or hide that runs as a routine on Utility, and
 * whole-number formatting with digit groups.
 */
#include "game/core/ExtensionMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/core/Utility.h"

#include <cmath>

namespace game {

namespace {

engine::Routine ToggleAfter(engine::Handle<engine::GameObject> go, bool state, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (go) go->SetActive(state);
}

} // namespace

float ExtensionMethods::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
    // Remapping 15 from 0..10 onto 0..100 gives 150. fromMin and fromMax must differ, as their
    // difference is the divisor.
    return (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

void ExtensionMethods::Toggle(engine::GameObject& go, bool state, float delay) {
    // Without a live Utility the request is dropped.
    if (Utility* utility = Utility::instance.Get())
        utility->StartRoutine(ToggleAfter(engine::Handle<engine::GameObject>(&go), state, delay));
}

std::string ExtensionMethods::FormatN0(double value, const NumberFormat& format) {
    const double rounded = std::round(value);
    std::string digits = std::to_string(static_cast<long long>(std::fabs(rounded)));
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 a separator goes in where 6 and then 3 digits remain: "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += format.groupSeparator;
        text += digits[i];
    }
    // Testing the rounded value makes -0.4 come out as "0", without a sign.
    return rounded < 0 ? format.negativeSign + text : text;
}

} // namespace game
