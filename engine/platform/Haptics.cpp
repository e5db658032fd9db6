/*
 * Impact turns a pulse's strength into a vibration length in browser builds, then records the
 * pulse with both clock readings in any build.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Time.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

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

namespace {

#ifdef __EMSCRIPTEN__
// Browsers without a motor (a desktop) have no navigator.vibrate, or one that does nothing.
EM_JS(void, Vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

int PulseMilliseconds(HapticKind kind) {
    switch (kind) {
    case HapticKind::Light:
        return 10;
    case HapticKind::Medium:
        return 20;
    case HapticKind::Heavy:
        return 40;
    }
    // A kind outside the enumerators gets no vibration time.
    return 0;
}
#endif

} // namespace

void Haptics::Impact(HapticKind kind) {
    if (!_enabled) return;
#ifdef __EMSCRIPTEN__
    Vibrate(PulseMilliseconds(kind));
#endif
    // Recorded even where the browser can't vibrate, so the record shows pulses requested, not
    // pulses felt.
    _pulses.push_back({kind, _time.time(), _time.realtimeSinceStartup()});
}

} // namespace engine
