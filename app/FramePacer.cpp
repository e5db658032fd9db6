#include "app/FramePacer.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <thread>

namespace app {

double FramePacer::NextFrameSeconds() {
    using Clock = std::chrono::steady_clock;
#ifndef __EMSCRIPTEN__
    // A browser paces the frames itself (one per animation frame), and a sleep there would block the page.
    if (_time && _time->targetFrameRate > 0) {
        const auto due = _last + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / _time->targetFrameRate));
        std::this_thread::sleep_until(due);
    }
#endif
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - _last).count();
    _last = now;
    return _time ? std::min<double>(seconds, _time->maximumDeltaTime) : seconds;
}

} // namespace app
