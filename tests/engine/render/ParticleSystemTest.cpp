/*
 * Checks that particles and trails advance with the world's frames, however often a frame is built
 * for drawing. ParticleSystem carries the emission settings and play state, the world's
 * EffectSimulation holds the live particles, and SceneRenderer turns them and the trail into a
 * draw list. The expected ages and counts rest on a frame of 1/60 second.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectSimulation.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

TEST(ParticleSystem, EmitsFromPlayForItsDurationOrUntilStopped) {
    engine::World world;
    auto& effect = world.CreateGameObject("Dust").AddComponent<engine::ParticleSystem>();
    effect.duration = 0.5f;
    EXPECT_FALSE(effect.isEmitting());
    effect.Play();
    EXPECT_TRUE(effect.isEmitting());
    // Thirty frames would end right at the 0.5 s duration, where rounding could decide the result;
    // one more is clearly past it.
    world.Frames(31); // 0.517 s
    EXPECT_FALSE(effect.isEmitting());
    effect.loop = true;
    effect.Play();
    // This is twice the duration, so only looping can keep the effect emitting.
    world.Frames(60);
    EXPECT_TRUE(effect.isEmitting());
    effect.Stop();
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_EQ(effect.playCount(), 2);
}

TEST(EffectSimulation, ParticlesMoveByTheFrameTimeWithNothingDrawingThem) {
    engine::World world;
    auto& effect = world.CreateGameObject("Dust").AddComponent<engine::ParticleSystem>();
    effect.burstCount = 4;
    // Far longer than the five frames run here, so no particle expires and changes the count.
    effect.lifetime = 10;
    // 45 a second: 0.75 a frame, so a step taken twice or skipped changes the count.
    effect.rateOverTime = 45;
    effect.Play();
    world.Frames(5);
    const auto& particles = engine::EffectSimulation::Of(world).particlesOf(effect);
    // Four come from the burst. Five frames at 0.75 add up to 3.75, of which three are whole
    // particles and the rest is still owed.
    ASSERT_EQ(particles.size(), 4u + 3u);
    // The burst comes with the first frame and ages in all five, so a particle already ages in the
    // frame that emits it.
    EXPECT_NEAR(particles.front().age, 5 / 60.0f, 1e-6f);
    // The third emitted one came in frame 4 (a debt of 0.75, 1.5, 1.25, 1.0 after frames 1 to 4).
    EXPECT_NEAR(particles.back().age, 2 / 60.0f, 1e-6f);
}

/// A world with a camera, an emitting particle system and a trail that moves every frame; `draws[i]`
/// is how many times frame i is built into a draw list. What the last frame draws.
engine::DrawList DrawAfter(const std::vector<int>& draws) {
    engine::World world;
    auto& camera = world.CreateGameObject("Camera");
    camera.tag = engine::Camera::MainCameraTag;
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    auto& effect = world.CreateGameObject("Sparks").AddComponent<engine::ParticleSystem>();
    effect.rateOverTime = 50;
    effect.loop = true;
    effect.Play();
    auto& trail = world.CreateGameObject("Tail").AddComponent<engine::TrailRenderer>();
    engine::SceneRenderer renderer;
    // One list serves every build, so Build must replace its contents: the test expects a single
    // effect and a single mesh after as many as thirteen builds.
    engine::DrawList frame;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        trail.transform().SetPosition(Vector3(0.1f * static_cast<float>(i), 0, 0));
        world.Frame();
        for (int d = 0; d < draws[i]; ++d)
            renderer.Build(world, frame);
    }
    // Gives both runs a drawing of the last frame, whatever its count in draws.
    renderer.Build(world, frame);
    return frame;
}

TEST(EffectSimulation, AFrameDrawnTwiceOrNotAtAllMovesEffectsAsOneDrawnOnce) {
    const engine::DrawList once = DrawAfter({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Both lists need the same length, since each entry stands for one world frame.
    const engine::DrawList unevenly = DrawAfter({0, 2, 0, 0, 3, 1, 0, 2, 0, 0, 0, 1});
    ASSERT_EQ(once.effects.size(), 1u);
    ASSERT_EQ(unevenly.effects.size(), 1u);
    const auto& expected = once.effects[0].vertices;
    const auto& drawn = unevenly.effects[0].vertices;
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(drawn.size(), expected.size());
    // The match is exact, with no tolerance, because both runs must take the same steps.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i].position, expected[i].position) << "particle vertex " << i;

    ASSERT_EQ(once.meshes.size(), 1u);
    ASSERT_EQ(unevenly.meshes.size(), 1u);
    const auto& laid = once.meshes[0].mesh->vertices;
    ASSERT_GT(laid.size(), 4u);
    ASSERT_EQ(unevenly.meshes[0].mesh->vertices.size(), laid.size());
    for (std::size_t i = 0; i < laid.size(); ++i)
        EXPECT_EQ(unevenly.meshes[0].mesh->vertices[i].position, laid[i].position) << "trail vertex " << i;
}

} // namespace
