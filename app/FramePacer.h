#pragma once

#include "engine/core/Clock.h"

#include <chrono>

namespace engine {
class Time;
}

namespace app {

/// The window's clock: real time, paced to the game's target frame rate (it sleeps out the rest of a
/// frame that came in early), with a long frame capped at the world's largest frame time so real-time
/// waits and real-time tweens step no further than game time does. A pause is not counted.
class FramePacer : public engine::Clock {
public:
    FramePacer() : _last(std::chrono::steady_clock::now()) {}

    /// The world time whose target frame rate and largest frame time it follows.
    void Follow(const engine::Time& time) { _time = &time; }
    double NextFrameSeconds() override;
    /// Forgets the time since the last frame (after a pause).
    void Resume() { _last = std::chrono::steady_clock::now(); }

private:
    const engine::Time* _time = nullptr;
    std::chrono::steady_clock::time_point _last;
};

} // namespace app
