#pragma once

#include <chrono>

namespace engine {

/// Source of real time for the world's frames.
class Clock {
public:
    virtual ~Clock() = default;
    /// Real seconds that passed since the previous call (the first call gives the first frame's time).
    virtual double NextFrameSeconds() = 0;
};

/// Deterministic virtual clock: every frame takes exactly `frameSeconds`, however long it really took.
class HeadlessClock : public Clock {
public:
    explicit HeadlessClock(double frameSeconds = 1.0 / 60.0) : frameSeconds(frameSeconds) {}
    double NextFrameSeconds() override { return frameSeconds; }
    double frameSeconds;
};

/// Wall clock (steady): frames take as long as they really take.
class RealClock : public Clock {
public:
    RealClock() : _last(std::chrono::steady_clock::now()) {}
    double NextFrameSeconds() override {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - _last).count();
        _last = now;
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point _last;
};

} // namespace engine
