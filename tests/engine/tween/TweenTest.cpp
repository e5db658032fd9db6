#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float Tolerance = 1e-4f;

// A service ticked by hand, so every delta is exact.
struct TweenFixture : ::testing::Test {
    World world;
    TweenService& tweens = Tweens(world);
    float value = 0;
    std::vector<std::string> calls;

    Tween FloatTo(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Tick(float dt) { tweens.Tick(UpdateType::Normal, dt, dt); }
    Tween& Record(Tween& tween) {
        return tween.OnStart([this] { calls.push_back("start"); })
            .OnUpdate([this] { calls.push_back("update"); })
            .OnStepComplete([this] { calls.push_back("step"); })
            .OnComplete([this] { calls.push_back("complete"); })
            .OnKill([this] { calls.push_back("kill"); });
    }
};

TEST_F(TweenFixture, FloatTweenRunsToItsEndAndDies) {
    Tween tween = FloatTo(10, 1);
    Record(tween);
    EXPECT_EQ(value, 0) << "creation writes nothing";
    Tick(0.5f);
    EXPECT_NEAR(value, 5, Tolerance);
    EXPECT_TRUE(tween.IsPlaying());
    Tick(0.5f);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "step", "complete", "kill"}));
}

} // namespace
