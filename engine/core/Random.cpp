/*
 * Draws everything from one generator, so a seed fixes the whole sequence as long as the calls
 * keep their order. A float takes one draw, while an integer range may take several.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Random::Seed(uint32_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

float Random::value() {
    return static_cast<float>(static_cast<double>(_engine()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because a range from the lowest to the highest int does
    // not fit in an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // A span of 10 gives the limit 4294967290: the top six draws are thrown back.
    uint64_t draw;
    do {
        draw = _engine();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

Vector2 Random::insideUnitCircle() {
    // Area grows with the square of the radius; without the root, points would crowd at the
    // centre.
    const float radius = std::sqrt(value());
    const float angle = Range(0.0f, 6.2831853f);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

} // namespace engine
