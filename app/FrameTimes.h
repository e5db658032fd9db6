#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// The intervals between the starts of a run's frames (what a player sees: a frame's work and its wait
/// for its turn), for a report of their spread and of the longest ones at the end of the run. Beside each
/// interval it keeps the processor time the game's thread spent in the frame: a long frame that took
/// little of it waited (for the driver, the display or a busy machine) rather than worked.
class FrameTimes {
public:
    /// One frame that took `milliseconds`, `processorMilliseconds` of them on the game's thread, the
    /// `frame`-th of the run, ending at `gameSeconds`.
    void Add(double milliseconds, double processorMilliseconds, uint64_t frame, double gameSeconds);
    /// "frame times over N frames: median, 95th and 99th percentile, over 33 ms: K; processor time ...;
    /// longest: ..." with the machine's load where the system tells it.
    std::string Summary() const;

    /// Processor time the calling thread has used, in milliseconds (0 where the system does not say).
    static double ThreadMilliseconds();

private:
    struct Frame {
        double milliseconds;
        double processorMilliseconds;
        uint64_t frame;
        double gameSeconds;
    };
    std::vector<Frame> _frames;
};

} // namespace app
