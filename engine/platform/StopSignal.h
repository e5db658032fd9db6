#pragma once

namespace engine {

/// SIGINT and SIGTERM taken as a request to stop a run without a window: the run ends at its next frame
/// and says what it would at its end, where the signal's default would end the process mid-frame. A
/// window takes them as its quit event instead. Blocked reads and waits return early once one arrives.
class StopSignal {
public:
    /// Takes SIGINT and SIGTERM from here on.
    static void Install();
    /// The signal that asked to stop, or 0.
    static int received();
    /// The signal received has been passed on to whoever carries it out; the next one is awaited.
    static void Forwarded();
    /// The name of the signal received ("SIGTERM"), or "" when none.
    static const char* name();
};

} // namespace engine
