#pragma once

#include <vector>

namespace engine {

class Time;

/// Strength of a haptic impact pulse.
enum class HapticKind { Light, Medium, Heavy };
const char* ToString(HapticKind kind);

/// The haptics front: plays impact pulses on the device's motor (none on desktop) and records each one,
/// with the game and real time it was played at.
class Haptics {
public:
    struct Pulse {
        HapticKind kind;
        double gameTime;
        double realTime;
    };

    explicit Haptics(const Time& time) : _time(time) {}

    /// One impact pulse, without a fallback to the plain vibrator.
    void Impact(HapticKind kind);
    const std::vector<Pulse>& pulses() const { return _pulses; }
    void ClearRecord() { _pulses.clear(); }

private:
    const Time& _time;
    std::vector<Pulse> _pulses;
};

} // namespace engine
