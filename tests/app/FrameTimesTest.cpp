/*
 * Checks the text that FrameTimes builds from known frames, and that its thread clock counts work
 * but not sleep.
 */
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

TEST(FrameTimes, SummaryGivesTheSpreadAndTheLongestFramesWithTheirOwnProcessorTime) {
    app::FrameTimes times;
    // Frames of 1..100 ms given out of order; each frame's processor time is a tenth of its length, but
    // for one long frame that mostly waited.
    for (int i = 0; i < 100; ++i) {
        // 37 and 100 share no factor, so each length from 1 to 100 comes once: 1, 38, 75, 12 and
        // so on. Lengths 34 to 100 make the 67 frames over 33 ms.
        const int ms = (i * 37) % 100 + 1;
        // Giving the 99 ms frame 2.0 instead of 9.9 moves the higher values up one rank, so the
        // 50th is 4.9 and the 95th is 9.4.
        const double processor = ms == 99 ? 2.0 : ms / 10.0;
        // Frame number and game time follow from the length, which shows that each listed frame
        // kept its own data.
        times.Add(ms, processor, static_cast<uint64_t>(1000 + ms), ms / 100.0);
    }
    const std::string summary = times.Summary();
    for (const char* part : {
             "over 100 frames: median 50.0 ms, 95th percentile 95.0 ms, 99th percentile 99.0 ms, over 33 ms: "
             "67;",
             "processor time a frame: median 4.9 ms, 95th percentile 9.4 ms, most 10.0 ms",
             "longest: 100.0 ms (frame 1100, game time 1.00 s, processor 10.0 ms), 99.0 ms (frame 1099, game "
             "time 0.99 s, processor 2.0 ms), 98.0 ms",
         })
        EXPECT_NE(summary.find(part), std::string::npos) << part << "\nin: " << summary;
    // Five longest and no more.
    int listed = 0;
    for (std::size_t at = summary.find("(frame "); at != std::string::npos;
         at = summary.find("(frame ", at + 1))
        ++listed;
    EXPECT_EQ(listed, 5);
    EXPECT_EQ(app::FrameTimes().Summary(), "frame times: no frames");
}

TEST(FrameTimes, TheThreadsProcessorTimeCountsWorkAndNotSleep) {
    using Clock = std::chrono::steady_clock;
    const double start = app::FrameTimes::ThreadMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const double slept = app::FrameTimes::ThreadMilliseconds();
    EXPECT_LT(slept - start, 20);
    // Volatile keeps the compiler from removing the busy loop.
    volatile double sink = 0;
    // The limit of 2 s ends the loop even if the thread's clock doesn't advance.
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (app::FrameTimes::ThreadMilliseconds() - slept < 5 && Clock::now() < until)
        sink = sink + 1;
    EXPECT_GE(app::FrameTimes::ThreadMilliseconds() - slept, 5);
}

} // namespace
