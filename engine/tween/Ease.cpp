/*
 * Computes the easing curves as stateless functions with one shared signature, so a table lookup
 * by enum value can replace a switch. Most In curves start slowly, their Out partners mirror them,
 * and the InOut forms join two half-size copies at u = 0.5. Inputs are not clamped here.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float Linear(float u, float) {
    return u;
}
float InSine(float u, float) {
    return 1 - std::cos(u * Pi / 2);
}
float OutSine(float u, float) {
    return std::sin(u * Pi / 2);
}
float InOutSine(float u, float) {
    return -(std::cos(Pi * u) - 1) / 2;
}
float InQuad(float u, float) {
    return u * u;
}
float OutQuad(float u, float) {
    return u * (2 - u);
}
// The halves mirror each other around (0.5, 0.5): u = 0.25 gives 0.125 and u = 0.75 gives 0.875.
float InOutQuad(float u, float) {
    return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
}
float InCubic(float u, float) {
    return u * u * u;
}
float OutCubic(float u, float) {
    const float v = u - 1;
    return v * v * v + 1;
}
float InOutCubic(float u, float) {
    if (u < 0.5f) return 4 * u * u * u;
    // v runs from -1 to 0 over the second half, so u = 0.75 gives v = -0.5 and a result of 0.9375.
    const float v = 2 * u - 2;
    return v * v * v / 2 + 1;
}
float InQuart(float u, float) {
    return u * u * u * u;
}
float OutQuart(float u, float) {
    const float v = u - 1;
    return 1 - v * v * v * v;
}
float InOutQuart(float u, float) {
    if (u < 0.5f) return 8 * u * u * u * u;
    const float v = u - 1;
    return 1 - 8 * v * v * v * v;
}
float InExpo(float u, float) {
    // The formula alone gives 2^-10, about 0.001, at u = 0; the exact case makes the curve start
    // at 0.
    return u == 0 ? 0.0f : std::exp2(10 * (u - 1));
}
float OutExpo(float u, float) {
    return u == 1 ? 1.0f : 1 - std::exp2(-10 * u);
}
float InOutExpo(float u, float) {
    if (u == 0 || u == 1) return u;
    return u < 0.5f ? std::exp2(20 * u - 10) / 2 : (2 - std::exp2(-20 * u + 10)) / 2;
}
float InBack(float u, float s) {
    // Negative while u is below s / (s + 1), which is the pull back before the start: the default
    // overshoot gives about -0.088 at u = 0.5.
    return u * u * ((s + 1) * u - s);
}
float OutBack(float u, float s) {
    const float v = u - 1;
    return v * v * ((s + 1) * v + s) + 1;
}
float InOutBack(float u, float s) {
    // Both halves give 0.5 at the middle whatever k is, so scaling the overshoot opens no gap.
    const float k = s * 1.525f;
    if (u < 0.5f) return (2 * u) * (2 * u) * ((k + 1) * 2 * u - k) / 2;
    const float v = 2 * u - 2;
    return (v * v * ((k + 1) * v + k) + 2) / 2;
}
float InElastic(float u, float) {
    // The wave is not exactly 0 at u = 0, so the ends are returned as they are.
    if (u == 0 || u == 1) return u;
    return -std::exp2(10 * u - 10) * std::sin((u * 10 - 10.75f) * (2 * Pi / 3));
}
float OutElastic(float u, float) {
    if (u == 0 || u == 1) return u;
    return std::exp2(-10 * u) * std::sin((u * 10 - 0.75f) * (2 * Pi / 3)) + 1;
}
float InOutElastic(float u, float) {
    if (u == 0 || u == 1) return u;
    const float wave = std::sin((20 * u - 11.125f) * (2 * Pi / 4.5f));
    return u < 0.5f ? -std::exp2(20 * u - 10) * wave / 2 : std::exp2(-20 * u + 10) * wave / 2 + 1;
}
float OutBounce(float u, float) {
    // 2.75 squared, so the first parabola reaches exactly 1 at u = 1 / 2.75. The later ones dip to
    // 0.75, 0.9375 and 0.984375 and return to 1 where they meet.
    constexpr float k = 7.5625f;
    if (u < 1 / 2.75f) return k * u * u;
    if (u < 2 / 2.75f) {
        u -= 1.5f / 2.75f;
        return k * u * u + 0.75f;
    }
    if (u < 2.5f / 2.75f) {
        u -= 2.25f / 2.75f;
        return k * u * u + 0.9375f;
    }
    u -= 2.625f / 2.75f;
    return k * u * u + 0.984375f;
}
float InBounce(float u, float s) {
    return 1 - OutBounce(1 - u, s);
}
float InOutBounce(float u, float s) {
    return u < 0.5f ? (1 - OutBounce(1 - 2 * u, s)) / 2 : (1 + OutBounce(2 * u - 1, s)) / 2;
}

} // namespace

// Indexed by Ease; keep in the enum's order.
const EaseFunction EaseTable[] = {
    Linear,   Linear,     InSine,    OutSine,    InOutSine,    InQuad,   OutQuad,   InOutQuad,   InCubic,
    OutCubic, InOutCubic, InQuart,   OutQuart,   InOutQuart,   InExpo,   OutExpo,   InOutExpo,   InBack,
    OutBack,  InOutBack,  InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce, Linear,
};
// Catches a missing or extra entry but not two swapped ones, and relies on Custom staying the last
// enum value.
static_assert(sizeof(EaseTable) / sizeof(EaseTable[0]) == static_cast<std::size_t>(Ease::Custom) + 1);

} // namespace engine
