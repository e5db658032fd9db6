#pragma once

#include <vector>

namespace engine {

class Time;

/// Strength of a haptic impact pulse.
enum class HapticKind { Light, Medium, Heavy };
const char* ToString(HapticKind kind);

/// The haptics front: plays impact pulses on the device's motor and records each one, with the game and
/// real time it was played at. In a browser that can vibrate (a phone) a pulse is a short vibration; on
/// the desktop there is no motor and a pulse is only recorded. Switched off, pulses are neither played nor
/// recorded.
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
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }

private:
    const Time& _time;
    std::vector<Pulse> _pulses;
    bool _enabled = true;
};

} // namespace engine
