#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// The intervals between the starts of a run's frames (what a player sees: a frame's work and its wait
/// for its turn), for a report of their spread and of the longest ones at the end of the run.
class FrameTimes {
public:
    /// One frame that took `milliseconds`, the `frame`-th of the run, ending at `gameSeconds`.
    void Add(double milliseconds, uint64_t frame, double gameSeconds);
    /// "frame times over N frames: median, 95th and 99th percentile, over 33 ms: K; longest five: ...".
    std::string Summary() const;

private:
    struct Frame {
        double milliseconds;
        uint64_t frame;
        double gameSeconds;
    };
    std::vector<Frame> _frames;
};

} // namespace app
