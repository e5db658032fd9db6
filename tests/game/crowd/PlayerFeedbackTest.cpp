#include "game/crowd/PlayerFeedback.h"
#include "engine/core/World.h"
#include "game/core/GameFlowManager.h"
#include "tests/game/GameFixture.h"

#include <memory>
#include <vector>

namespace {

using gametest::GameFixture;

class PlayerFeedbackTest : public GameFixture {
protected:
    /// The main scene's feedback, with its bar and the units' material.
    void SetUpFeedback() {
        Start();
        feedback = world->FindObjectOfType<game::PlayerFeedback>();
        ASSERT_TRUE(feedback);
        material = feedback->_playerMaterial;
        canvas = feedback->_bigModeCanvas.Get();
        slider = feedback->_bigModeSlider.Get();
        ASSERT_TRUE(material && canvas && slider);
        world->Frame();
        listening +=
            hub().OnGetNormalEvent.Add(this, [this] { normalAt.push_back(world->time.time() - startedAt); });
        startedAt = world->time.time();
    }
    float Rim() const { return material->GetFloat("_RimStrength"); }
    /// Runs until `seconds` of game time have passed since set-up.
    void RunTo(double seconds) {
        while (world->time.time() - startedAt < seconds - 1e-6)
            world->Frame();
    }

    std::shared_ptr<engine::Material> material;
    engine::GameObject* canvas = nullptr;
    engine::Slider* slider = nullptr;
    game::PlayerFeedback* feedback = nullptr;
    double startedAt = 0;
    std::vector<double> normalAt;
};

TEST_F(PlayerFeedbackTest, GainsFlashTheRimLightAndLossesDipIt) {
    SetUpFeedback();
    EXPECT_FALSE(canvas->activeSelf());
    // Frames of 1/60 s: 6 make 0.1 s.
    hub().OnStrengthUpgradeEvent.Raise();
    world->Frames(6);
    EXPECT_NEAR(Rim(), 60, 1e-3f);
    world->Frames(15);
    EXPECT_GT(Rim(), 0);
    EXPECT_LT(Rim(), 60);
    // A dip cuts the flash short and starts from where the rim stands.
    const float from = Rim();
    hub().OnReduceStrengthEvent.Raise();
    world->Frame();
    EXPECT_LT(Rim(), from);
    world->Frames(11);
    EXPECT_NEAR(Rim(), -20, 1e-3f);
    world->Frames(30);
    EXPECT_NEAR(Rim(), 0, 1e-3f);
    // So does a defence upgrade.
    hub().OnDefenseUpgradeEvent.Raise();
    world->Frames(6);
    EXPECT_NEAR(Rim(), 60, 1e-3f);
}

TEST_F(PlayerFeedbackTest, TheBigModeBarEndsBigModeAfterItsPopInAndDrain) {
    SetUpFeedback();
    hub().OnGetBigEvent.Raise();
    EXPECT_TRUE(hub().isBig);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(slider->transform().localScale(), engine::Vector3(0));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    RunTo(0.15);
    EXPECT_NEAR(slider->transform().localScale().x, 1, 1e-4f);
    RunTo(2.65);
    EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
    RunTo(5.13);
    EXPECT_TRUE(normalAt.empty());
    RunTo(5.17);
    ASSERT_EQ(normalAt.size(), 1u);
    EXPECT_NEAR(normalAt[0], 5.15, 1.0 / 60);
    EXPECT_FALSE(hub().isBig);
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(PlayerFeedbackTest, AnEarlyEndLeavesTheBarToDrainAndEndBigModeAgain) {
    SetUpFeedback();
    // Slow motion stretches the bar: it runs on game time.
    world->time.SetTimeScale(0.5f);
    hub().OnGetBigEvent.Raise();
    RunTo(1);
    hub().OnGetNormalEvent.Raise();
    EXPECT_FALSE(hub().isBig);
    hub().OnGetBigEvent.Raise();
    RunTo(5.2);
    ASSERT_EQ(normalAt.size(), 2u);
    EXPECT_NEAR(normalAt[1], 5.15, 1.0 / 60);
    EXPECT_FALSE(hub().isBig);
    RunTo(6.2);
    ASSERT_EQ(normalAt.size(), 3u);
    EXPECT_NEAR(normalAt[2], 6.15, 1.0 / 60);
    EXPECT_FALSE(hub().isBig);
    // The end dips the rim light, which settles 0.7 s later.
    EXPECT_LT(Rim(), 0);
    RunTo(6.9);
    EXPECT_NEAR(Rim(), 0, 1e-3f);
}

} // namespace
