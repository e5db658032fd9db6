#include "app/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace app {

void FrameTimes::Add(double milliseconds, uint64_t frame, double gameSeconds) {
    _frames.push_back({milliseconds, frame, gameSeconds});
}

std::string FrameTimes::Summary() const {
    if (_frames.empty()) return "frame times: no frames";
    std::vector<Frame> sorted = _frames;
    std::sort(sorted.begin(), sorted.end(),
              [](const Frame& a, const Frame& b) { return a.milliseconds > b.milliseconds; });
    const auto slowest = [&](double fraction) {
        const auto index = static_cast<std::size_t>(static_cast<double>(sorted.size()) * fraction);
        return sorted[std::min(index, sorted.size() - 1)].milliseconds;
    };
    const auto over =
        std::count_if(sorted.begin(), sorted.end(), [](const Frame& f) { return f.milliseconds > 33; });
    char line[256];
    std::snprintf(
        line, sizeof line,
        "frame times over %zu frames: median %.1f ms, 95th percentile %.1f ms, 99th percentile %.1f "
        "ms, over 33 ms: %td; longest:",
        sorted.size(), slowest(0.5), slowest(0.05), slowest(0.01), over);
    std::string summary = line;
    for (std::size_t i = 0; i < std::min<std::size_t>(5, sorted.size()); ++i) {
        std::snprintf(line, sizeof line, "%s %.1f ms (frame %llu, game time %.2f s)", i ? "," : "",
                      sorted[i].milliseconds, static_cast<unsigned long long>(sorted[i].frame),
                      sorted[i].gameSeconds);
        summary += line;
    }
    return summary;
}

} // namespace app
