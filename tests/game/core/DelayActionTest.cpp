/*
 * Exercises DelayAction's static functions by stepping the fixture's world and counting how often
 * each callback ran. Invoke hands back an id for CancelInvoke, and activeCount tells whether
 * entries are still held. Delays are measured in real seconds, so tests advance the world by real
 * time, or by single frames where one frame decides the result. The level schedules actions too,
 * so exact counts are read only once those have run out.
 */
#include "game/core/DelayAction.h"
#include "game/core/Utility.h"
#include "tests/game/GameFixture.h"

#include <set>

namespace {

using game::DelayAction;

/// A version-4 UUID in lower-case text: 8-4-4-4-12 hexadecimal digits, version 4, variant 8..b.
bool IsUuid4(const std::string& id) {
    // This check has to come first, because the last line reads positions 14 and 19 without
    // testing the length again.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Position 14 opens the third group and holds the version digit; position 19 opens the fourth
    // and holds the variant.
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}
using gametest::GameFixture;

class DelayActionTest : public GameFixture {};

TEST_F(DelayActionTest, ACallbackRunsOnceInTheFirstFrameAfterItsRealDelay) {
    Start();
    // At scale 0.1 a delay counted in game time would take ten real seconds and miss the 1.5 s
    // window, so both rounds together show that the scale is ignored.
    for (const float scale : {1.0f, 0.1f}) {
        world->time.SetTimeScale(scale);
        int calls = 0;
        const double scheduledAt = world->time.realtimeSinceStartup();
        double ranAt = -1;
        DelayAction::Invoke(
            [&] {
                ++calls;
                ranAt = world->time.realtimeSinceStartup() - scheduledAt;
            },
            1);
        world->RunRealSeconds(1.5);
        EXPECT_EQ(calls, 1) << scale;
        // The small tolerance absorbs rounding in the summed frame times; the upper bound allows
        // less than 1/60 s of lateness.
        EXPECT_GE(ranAt, 1 - 1e-9) << scale;
        EXPECT_LT(ranAt, 1 + 1.0 / 60) << scale;
        EXPECT_EQ(DelayAction::activeCount(), 0u);
    }
}

TEST_F(DelayActionTest, AZeroDelayNeverRunsInsideInvoke) {
    Start();
    int calls = 0;
    DelayAction::Invoke([&] { ++calls; }, 0);
    EXPECT_EQ(calls, 0);
    // Called between frames, the wait belongs to the coming frame and ends in the one after it.
    world->Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayActionTest, CancellingDropsOnlyThatActionAndUnknownIdsAreIgnored) {
    Start();
    // The level's enemies note their places 0.5 s after they start; their actions are gone by then.
    world->RunRealSeconds(0.6);
    ASSERT_EQ(DelayAction::activeCount(), 0u);
    int calls = 0;
    const auto callback = [&] { ++calls; };
    const std::string first = DelayAction::Invoke(callback, 0.5f);
    const std::string second = DelayAction::Invoke(callback, 0.5f);
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsUuid4(first)) << first;
    DelayAction::CancelInvoke(first);
    // Both actions share one callback and one due time, so a single remaining entry shows that
    // cancelling goes by id.
    EXPECT_EQ(DelayAction::activeCount(), 1u);
    DelayAction::CancelInvoke("");
    DelayAction::CancelInvoke("never-handed-out");
    DelayAction::CancelInvoke(first);
    world->RunRealSeconds(1);
    EXPECT_EQ(calls, 1);
    DelayAction::CancelInvoke(second);
    world->RunRealSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayActionTest, CancellingAFiredActionOnlyRemovesItsEntry) {
    Start();
    // The level's enemies note their places 0.5 s after they start; their actions are gone by then.
    world->RunRealSeconds(0.6);
    ASSERT_EQ(DelayAction::activeCount(), 0u);
    // Frames of 4 ms, so the entry outlives the callback by a few frames (it goes 10 ms after it).
    static_cast<engine::HeadlessClock&>(world->clock()).frameSeconds = 0.004;
    int calls = 0;
    const std::string id = DelayAction::Invoke([&] { ++calls; }, 0);
    world->Frames(2);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(DelayAction::activeCount(), 1u);
    DelayAction::CancelInvoke(id);
    EXPECT_EQ(DelayAction::activeCount(), 0u);
    // Three frames of 4 ms make 12 ms, which takes the world past the moment when the entry would
    // have gone by itself.
    world->Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayActionTest, AnOwnersCallbackIsSkippedOnceTheOwnerIsDestroyed) {
    Start();
    engine::GameObject& enemy = world->CreateGameObject("Enemy");
    auto& owner = enemy.AddComponent<engine::Component>();
    int calls = 0;
    DelayAction::Invoke(
        owner, [&] { ++calls; }, 0.1f);
    // The owner goes before the 0.1 s have passed, so the callback comes due with nobody left to
    // run it for.
    world->Destroy(enemy);
    world->RunRealSeconds(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayActionTest, NothingRunsAfterTheServiceIsDestroyed) {
    Start();
    int calls = 0;
    DelayAction::Invoke([&] { ++calls; }, 0.2f);
    DelayAction::Invoke([&] { ++calls; }, 0.3f);
    world->Destroy(*world->Find("DelayAction"));
    world->RunRealSeconds(1);
    EXPECT_EQ(calls, 0);
    // With the service gone, Invoke returns an empty string instead of an id and schedules
    // nothing.
    EXPECT_EQ(DelayAction::Invoke([&] { ++calls; }, 0), "");
    world->Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayActionTest, AThrowingCallbackLeavesTheOthersPending) {
    Start();
    int calls = 0;
    // The throwing action is scheduled first and comes due together with the second, so the count
    // shows that the exception is caught per callback and goes to the log.
    DelayAction::Invoke([] { throw std::runtime_error("boom"); }, 0.1f);
    DelayAction::Invoke([&] { ++calls; }, 0.1f);
    world->RunRealSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log().Mentions("boom"));
}

} // namespace
