#include "game/core/DelayAction.h"
#include "game/core/Utility.h"
#include "tests/game/GameFixture.h"

#include <regex>
#include <set>

namespace {

using game::DelayAction;
using gametest::GameFixture;

class DelayActionTest : public GameFixture {};

TEST_F(DelayActionTest, ACallbackRunsOnceInTheFirstFrameAfterItsRealDelay) {
    Start();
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
    int calls = 0;
    const auto callback = [&] { ++calls; };
    const std::string first = DelayAction::Invoke(callback, 0.5f);
    const std::string second = DelayAction::Invoke(callback, 0.5f);
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::regex_match(
        first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first;
    DelayAction::CancelInvoke(first);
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
    // Frames of 4 ms, so the entry outlives the callback by a few frames (it goes 10 ms after it).
    static_cast<engine::HeadlessClock&>(world->clock()).frameSeconds = 0.004;
    int calls = 0;
    const std::string id = DelayAction::Invoke([&] { ++calls; }, 0);
    world->Frames(2);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(DelayAction::activeCount(), 1u);
    DelayAction::CancelInvoke(id);
    EXPECT_EQ(DelayAction::activeCount(), 0u);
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
    EXPECT_EQ(DelayAction::Invoke([&] { ++calls; }, 0), "");
    world->Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayActionTest, AThrowingCallbackLeavesTheOthersPending) {
    Start();
    int calls = 0;
    DelayAction::Invoke([] { throw std::runtime_error("boom"); }, 0.1f);
    DelayAction::Invoke([&] { ++calls; }, 0.1f);
    world->RunRealSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log().Mentions("boom"));
}

} // namespace
