/*
 * Checks that tweens of sprite colours, material floats and texture offsets write their values
 * into their target as Tick advances time. A sprite tween is started from the sprite alone, while
 * a material, built here without a world, has the tween set passed beside it.
 */
#include "engine/render/RenderTweens.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using tweentest::Tolerance;

struct RenderTweens : tweentest::TweenFixture {
    GameObject& object = world.CreateGameObject("sprite");
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
};

TEST_F(RenderTweens, AColourTweenMovesEveryChannel) {
    TweenColor(sprite, {0, 0, 0, 0}, 1).SetEase(Ease::Linear);
    // Three quarters of the way from 1 to 0 leaves 0.25.
    Tick(0.75f);
    EXPECT_NEAR(sprite.color.x, 0.25f, Tolerance);
    EXPECT_NEAR(sprite.color.w, 0.25f, Tolerance);
}

TEST_F(RenderTweens, ASpeedBasedColourCountsWholeTransitions) {
    sprite.color = {1, 1, 1, 1};
    // At speed 2 the fade lasts 1 / 2 = 0.5 s. Timed by its change of 0.1 it would last 0.05 s and
    // be over before the first check.
    Tween fade = TweenFade(sprite, 0.9f, 2).SetSpeedBased();
    Tick(0.3f);
    EXPECT_NEAR(fade.Duration(), 0.5f, Tolerance) << "1 / speed, however small the change";
    Tick(0.25f);
    EXPECT_FALSE(fade.isActive());
    EXPECT_NEAR(sprite.color.w, 0.9f, Tolerance);
}

TEST_F(RenderTweens, MaterialPropertiesAndTextureOffsets) {
    Material material;
    material.SetFloat("_Glow", 1);
    material.AddTexture("_Detail");
    EXPECT_FALSE(TweenFloat(tweens, material, "_Missing", 1, 1).isActive()) << "no such property, no tween";
    TweenFloat(tweens, material, "_Glow", 3, 1).SetEase(Ease::Linear);
    TweenOffset(tweens, material, {0, 2}, 1).SetEase(Ease::Linear).SetLoops(-1);
    TweenOffset(tweens, material, {4, 0}, 1, "_Detail").SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_NEAR(material.GetFloat("_Glow"), 2, Tolerance);
    EXPECT_NEAR(material.mainTextureOffset().y, 1, Tolerance);
    EXPECT_NEAR(material.GetTextureOffset("_Detail").x, 2, Tolerance);
    EXPECT_EQ(material.mainTextureOffset().x, 0) << "each slot keeps its own offset";
    // The refused tween must not have added the property either.
    EXPECT_FALSE(material.HasFloat("_Missing"));
}

} // namespace
