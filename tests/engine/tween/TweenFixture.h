#pragma once

#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tweentest {

inline constexpr float Tolerance = 1e-4f;

/// A world whose tween service is ticked by hand, so every delta is exact, with a float to tween and a
/// log of callbacks in the order they fired.
struct TweenFixture : ::testing::Test {
    engine::World world;
    engine::TweenService& tweens = engine::Tweens(world);
    float value = 0;
    std::vector<std::string> calls;

    /// 0 -> end over `duration`, linear unless the test sets an ease.
    engine::Tween FloatTo(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }
    void Tick(float dt) { tweens.Tick(engine::UpdateType::Normal, dt, dt); }
    /// Logs every callback of `tween` into `calls`, each name prefixed with `prefix`.
    engine::Tween& Record(engine::Tween& tween, const std::string& prefix = "") {
        return tween.OnStart([this, prefix] { calls.push_back(prefix + "start"); })
            .OnUpdate([this, prefix] { calls.push_back(prefix + "update"); })
            .OnStepComplete([this, prefix] { calls.push_back(prefix + "step"); })
            .OnComplete([this, prefix] { calls.push_back(prefix + "complete"); })
            .OnKill([this, prefix] { calls.push_back(prefix + "kill"); });
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

} // namespace tweentest
