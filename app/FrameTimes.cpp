/*
 * Collects one record per frame during a run and turns them into a single line of text at its end.
 * Add only appends; the sorting and the percentiles are left to Summary, which works on copies, so
 * it can be called at any point without disturbing the record. ThreadMilliseconds stands apart
 * from the stored frames and supplies a clock reading.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>

namespace app {

namespace {

/// The 1, 5 and 15 minute load averages as the system reports them, or nothing.
std::string MachineLoad() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    // A system without this file fails the read, and the load is then left out of the summary.
    if (!(file >> one >> five >> fifteen)) return "";
    return "; machine load " + one + " " + five + " " + fifteen;
}

/// The value of `values` that `fraction` of them reach or pass (0.5: the median, 0.05: the 95th
/// percentile), taken from the values sorted longest first.
double Slowest(const std::vector<double>& sortedLongestFirst, double fraction) {
    // Of 200 frames, a fraction of 0.05 gives index 10, the eleventh longest. The list must not be
    // empty, since size() - 1 would wrap around; Summary returns early in that case.
    const auto index = static_cast<std::size_t>(static_cast<double>(sortedLongestFirst.size()) * fraction);
    return sortedLongestFirst[std::min(index, sortedLongestFirst.size() - 1)];
}

} // namespace

void FrameTimes::Add(double milliseconds, double processorMilliseconds, uint64_t frame, double gameSeconds) {
    _frames.push_back({milliseconds, processorMilliseconds, frame, gameSeconds});
}

// This is a running total for the calling thread, so the cost of one frame is the difference
// between two readings taken on the same thread.
double FrameTimes::ThreadMilliseconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
#endif
    return 0;
}

std::string FrameTimes::Summary() const {
    if (_frames.empty()) return "frame times: no frames";
    std::vector<Frame> sorted = _frames;
    std::sort(sorted.begin(), sorted.end(),
              [](const Frame& a, const Frame& b) { return a.milliseconds > b.milliseconds; });
    std::vector<double> intervals, processor;
    for (const Frame& frame : sorted) {
        intervals.push_back(frame.milliseconds);
        processor.push_back(frame.processorMilliseconds);
    }
    // Processor times are ranked on their own, so their percentiles need not come from the same
    // frames as the interval percentiles.
    std::sort(processor.begin(), processor.end(), std::greater<>());
    const auto over = std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 33; });
    char line[320];
    std::snprintf(line, sizeof line,
                  "frame times over %zu frames: median %.1f ms, 95th percentile %.1f ms, 99th percentile "
                  "%.1f ms, over 33 ms: %td; the game thread's processor time a frame: median %.1f ms, "
                  "95th percentile %.1f ms, most %.1f ms",
                  sorted.size(), Slowest(intervals, 0.5), Slowest(intervals, 0.05), Slowest(intervals, 0.01),
                  over, Slowest(processor, 0.5), Slowest(processor, 0.05), processor.front());
    std::string summary = line + MachineLoad() + "; longest:";
    // Whole records are used here, so each long interval is shown with the processor time of that
    // same frame.
    for (std::size_t i = 0; i < std::min<std::size_t>(5, sorted.size()); ++i) {
        std::snprintf(line, sizeof line, "%s %.1f ms (frame %llu, game time %.2f s, processor %.1f ms)",
                      i ? "," : "", sorted[i].milliseconds, static_cast<unsigned long long>(sorted[i].frame),
                      sorted[i].gameSeconds, sorted[i].processorMilliseconds);
        summary += line;
    }
    return summary;
}

} // namespace app
