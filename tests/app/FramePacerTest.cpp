#include "app/FramePacer.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(FramePacer, SleepsOutAFrameThatCameEarlyAndCapsALongOne) {
    engine::Time time;
    time.targetFrameRate = 50;
    time.maximumDeltaTime = 0.1f;
    app::FramePacer pacer;
    pacer.Follow(time);
    pacer.NextFrameSeconds();
    // Frames asked for at once still last a fiftieth of a second each.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_GE(pacer.NextFrameSeconds(), 0.02 - 1e-4) << frame;
    // A stall counts as the largest frame time.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_FLOAT_EQ(static_cast<float>(pacer.NextFrameSeconds()), 0.1f);
}

} // namespace
