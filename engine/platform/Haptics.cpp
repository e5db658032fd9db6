#include "engine/platform/Haptics.h"

#include "engine/core/Time.h"

namespace engine {

const char* ToString(HapticKind kind) {
    switch (kind) {
    case HapticKind::Light:
        return "light";
    case HapticKind::Medium:
        return "medium";
    case HapticKind::Heavy:
        return "heavy";
    }
    return "?";
}

void Haptics::Impact(HapticKind kind) {
    _pulses.push_back({kind, _time.time(), _time.realtimeSinceStartup()});
}

} // namespace engine
