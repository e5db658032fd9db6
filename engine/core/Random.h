#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

/// The world's one seeded random source.
class Random {
public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t seed() const { return _seed; }

    /// Uniform in [min, max]: both ends included.
    float Range(float min, float max);
    /// Uniform in [min, max): the top is excluded; min when max <= min.
    int Range(int min, int max);
    /// Uniform in [0, 1].
    float value();
    /// Uniform over the unit disc.
    Vector2 insideUnitCircle();
    /// Uniform over the unit sphere's surface.
    Vector3 onUnitSphere();
    /// 32 random bits.
    uint32_t NextBits() { return _engine(); }

private:
    std::mt19937 _engine;
    uint32_t _seed = 1;
};

} // namespace engine
