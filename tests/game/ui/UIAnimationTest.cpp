/*
 * Checks the punch that UIAnimation plays on a tap: it is measured from the resting pose however
 * fast the taps follow, and it ends exactly there. On an object without a button it plays only
 * when ScaleAnimation is called.
 */
#include "UiGameFixture.h"

#include "engine/ui/Button.h"
#include "game/ui/UIAnimation.h"

namespace {

using engine::Vector3;

class UIAnimationTest : public gametest::UiGameFixture {};

TEST_F(UIAnimationTest, RapidTapsNeverCreepFromTheRestingScaleAndRotation) {
    Start();
    engine::GameObject& object = world->CreateGameObject("Punched");
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& animation = object.AddComponent<game::UIAnimation>();
    animation.punchRotation = true;
    object.transform().SetLocalScale(Vector3(2, 0.5f, 1));
    world->Frame();

    float widest = 0;
    // The resting x is 2, so 2.2 is the limit for every tap. A punch that took an already enlarged
    // scale as its base would climb past it, up to 2 * 1.1 * 1.1 = 2.42 on the second tap.
    for (int tap = 0; tap < 6; ++tap) {
        button.Click();
        world->Frames(4);
        widest = std::max(widest, object.transform().localScale().x);
    }
    EXPECT_GT(widest, 2) << "each tap punches";
    EXPECT_LE(widest, 2 * 1.1f + 1e-3f) << "by at most a tenth of the resting scale";
    world->Frames(30);
    EXPECT_EQ(object.transform().localScale(), Vector3(2, 0.5f, 1));
    EXPECT_NEAR(engine::math::Angle(object.transform().localRotation(), engine::Quaternion(1, 0, 0, 0)), 0,
                1e-3);
}

TEST_F(UIAnimationTest, WithoutAButtonOnlyACallAnimates) {
    Start();
    engine::GameObject& object = world->CreateGameObject("Plain");
    auto& animation = object.AddComponent<game::UIAnimation>();
    world->Frames(3);
    EXPECT_EQ(object.transform().localScale(), Vector3(1));
    animation.ScaleAnimation();
    world->Frames(3);
    EXPECT_NE(object.transform().localScale(), Vector3(1));
}

} // namespace
