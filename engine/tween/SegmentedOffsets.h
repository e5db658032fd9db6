#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace engine {

struct TweenExtra;

/// The shape shared by punches and shakes: a chain of offsets from the value captured at startup, each
/// reached at the end of its own segment, the last one 0 so the tween ends exactly where it began.
class SegmentedOffsets {
public:
    /// Segment end times (fractions of the duration) for `count` segments: growing as (i + 1) when
    /// `growing`, so early wiggles are fast and late ones slow; equal otherwise.
    static void SegmentEnds(int count, bool growing, std::vector<float>& ends);
    /// Offset at time fraction `u` of the offsets in `extra.points`, ending at `extra.times`, each
    /// segment eased by `ease` from the previous offset (0 before the first).
    static Vector3 At(const TweenExtra& extra, float u, Ease ease);
};

} // namespace engine
