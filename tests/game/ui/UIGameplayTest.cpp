/*
 * Checks the play display: the strength meter, and the tutorial hand that sweeps until the first
 * touch. Strength changes reach the meter through the hub's events and are followed by a tween, so
 * a settled value can be read only after a wait. The tutorial tests inject pointer input directly
 * and first assert that the InputDetector is active.
 */
#include "UiGameFixture.h"

#include "engine/ui/Slider.h"

namespace {

class UIGameplayTest : public gametest::UiGameFixture {
protected:
    engine::Slider& Meter() { return Get<engine::Slider>("StrengthMeter"); }
    void StartPlay() {
        Start();
        RunUntil(0.9);
        Tap("StartButton");
    }
};

TEST_F(UIGameplayTest, TheMeterFollowsEachChangeAndLosesItsHandleAtTheTopForGood) {
    Start();
    EXPECT_EQ(Meter().value(), 0);
    EXPECT_EQ(Alpha("Gameplay"), 0);
    RunUntil(0.9);
    EXPECT_GT(Alpha("Gameplay"), 0) << "shown by the menu";
    RunFor(1);
    EXPECT_FLOAT_EQ(Meter().value(), 5);

    hub().OnPickupStrengthEvent.Raise(40);
    RunFor(0.5);
    const float midway = Meter().value();
    EXPECT_GT(midway, 5);
    EXPECT_LT(midway, 45);
    // Raised while the meter is still on its way to 45, this brings the strength to 5 + 40 + 55 =
    // 100, the top of the meter.
    hub().OnPickupStrengthEvent.Raise(55);
    RunFor(0.1);
    EXPECT_GT(Meter().value(), midway) << "the newest change restarts from where the meter stands";
    EXPECT_TRUE(Object("Handle").activeSelf());
    // The strength pickup's slow motion stretches the meter's game-time tween.
    RunFor(2);
    EXPECT_FLOAT_EQ(Meter().value(), 100);
    EXPECT_FALSE(Object("Handle").activeSelf()) << "full: the handle goes";

    // The event carries no amount, so the new strength has to stand in the hub before it is
    // raised.
    hub().currentStrength = 20;
    hub().OnReduceStrengthEvent.Raise();
    RunFor(1.1);
    EXPECT_FLOAT_EQ(Meter().value(), 20);
    EXPECT_FALSE(Object("Handle").activeSelf()) << "nothing brings it back";
}

TEST_F(UIGameplayTest, TheTutorialShowsAtTheStartAndGoesAtTheFirstTouch) {
    StartPlay();
    RunFor(1.2);
    EXPECT_FLOAT_EQ(Alpha("Tutorial"), 1) << "faded in 0.7 s after the start";
    ASSERT_TRUE(Object("InputDetector").activeInHierarchy()) << "the camera's intro has turned input on";
    engine::PointerInput::Of(*world).InjectDown({360, 400});
    world->Frame();
    EXPECT_EQ(Alpha("Tutorial"), 0);
    // Alpha 0 would also hide a hand that still moves, so its position is compared over half a
    // second.
    const float hand = Get<engine::RectTransform>("Hand").anchoredPosition.x;
    RunFor(0.5);
    EXPECT_EQ(Get<engine::RectTransform>("Hand").anchoredPosition.x, hand) << "the sweep stopped";
}

TEST_F(UIGameplayTest, TheHandPressesOnTheSweepOutAndLiftsOnTheWayBack) {
    StartPlay();
    // The sweep starts with the game start; each way takes 0.7 s. The moments avoid the turns.
    const struct {
        // Each moment is the middle of one way: 0.35 and 1.75 on the way out, 1.05 and 2.45 on the
        // way back.
        double at;
        bool pressed;
    } moments[] = {{0.35, true}, {1.05, false}, {1.75, true}, {2.45, false}};
    double now = 0;
    for (const auto& moment : moments) {
        // The moments count from the start but RunFor from now, so only the difference is run:
        // 0.35 s, then 0.7 s each time.
        RunFor(moment.at - now);
        now = moment.at;
        SCOPED_TRACE(moment.at);
        EXPECT_EQ(Object("TutorialTouch").activeSelf(), moment.pressed);
        EXPECT_EQ(Get<engine::RectTransform>("Hand").transform().localScale().x > 1.05f, !moment.pressed);
    }
}

TEST_F(UIGameplayTest, ATouchBeforeTheFadeInKeepsTheTutorialHidden) {
    StartPlay();
    // Input is on by now but the fade has not begun. A touch that only set alpha to 0 would let
    // the fade come up during the second that follows.
    RunFor(0.55);
    ASSERT_TRUE(Object("InputDetector").activeInHierarchy());
    engine::PointerInput::Of(*world).InjectDown({360, 400});
    world->Frame();
    RunFor(1);
    EXPECT_EQ(Alpha("Tutorial"), 0) << "the pending fade was killed";
}

} // namespace
