#include "engine/render/ParticleSystem.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

TEST(ParticleSystem, EmitsFromPlayForItsDurationOrUntilStopped) {
    engine::World world;
    auto& effect = world.CreateGameObject("Dust").AddComponent<engine::ParticleSystem>();
    effect.duration = 0.5f;
    EXPECT_FALSE(effect.isEmitting());
    effect.Play();
    EXPECT_TRUE(effect.isEmitting());
    world.Frames(31); // 0.517 s
    EXPECT_FALSE(effect.isEmitting());
    effect.loop = true;
    effect.Play();
    world.Frames(60);
    EXPECT_TRUE(effect.isEmitting());
    effect.Stop();
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_EQ(effect.playCount(), 2);
}

} // namespace
