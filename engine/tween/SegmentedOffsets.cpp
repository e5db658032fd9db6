/*
 * Works out the piecewise path of punches and shakes: segment end times are filled once at
 * creation, then each lookup finds the segment for a time fraction and blends its two neighbouring
 * offsets.
 */
#include "engine/tween/SegmentedOffsets.h"

#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>

namespace engine {

void SegmentedOffsets::SegmentEnds(int count, bool growing, std::vector<float>& ends) {
    ends.clear();
    const float n = static_cast<float>(count);
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        // For 4 growing segments the shares are 0.1, 0.2, 0.3 and 0.4, giving ends of 0.1, 0.3,
        // 0.6 and 1.
        sum += growing ? 2 * static_cast<float>(i + 1) / (n * (n + 1)) : 1 / n;
        ends.push_back(sum);
    }
    // The last segment ends exactly at the end, whatever the rounding.
    if (!ends.empty()) ends.back() = 1;
}

Vector3 SegmentedOffsets::At(const TweenExtra& extra, float u, Ease ease) {
    const auto& ends = extra.times;
    if (ends.empty()) return Vector3(0);
    if (u >= 1) return Vector3(extra.points.back());
    // Finds the first end after u, so a time exactly on an end belongs to the next segment. As u
    // is below 1 here and the last end is 1, the index stays in range.
    const std::size_t i =
        static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), u) - ends.begin());
    const float from = i == 0 ? 0.0f : ends[i - 1];
    const Vector3 previous = i == 0 ? Vector3(0) : Vector3(extra.points[i - 1]);
    const Vector3 next(extra.points[i]);
    const float w = ends[i] > from ? (u - from) / (ends[i] - from) : 1.0f;
    return previous + (next - previous) * Evaluate(ease, w);
}

} // namespace engine
