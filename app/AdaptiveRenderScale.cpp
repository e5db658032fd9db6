/*
 * Add gathers frame intervals until their sum reaches the verdict time, and their average then
 * either takes the scale down one step or leaves it.
 */
#include "app/AdaptiveRenderScale.h"

#include <algorithm>

namespace app {

float AdaptiveRenderScale::ForPixelRatio(double pixelsPerPoint) {
    // The negated test sends NaN to full size as well.
    if (!(pixelsPerPoint > 2)) return 1;
    return static_cast<float>(std::max(0.25, 2 / pixelsPerPoint));
}

bool AdaptiveRenderScale::Add(double intervalMs) {
    if (_scale <= _settings.lowest) return false;
    _sumMs += std::clamp(intervalMs, 0.0, _settings.longestFrameMs);
    ++_frames;
    if (_sumMs < _settings.verdictMs) return false;
    const double average = _sumMs / _frames;
    Restart();
    if (average <= _settings.slowFrameMs) return false;
    // With the default settings a start of 1 goes to 0.7 and then to 0.5, as 0.49 lies under the
    // floor.
    _scale = std::max(_settings.lowest, _scale * _settings.step);
    return true;
}

void AdaptiveRenderScale::Restart() {
    _sumMs = 0;
    _frames = 0;
}

} // namespace app
