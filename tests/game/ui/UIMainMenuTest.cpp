/*
 * Checks when the main menu takes the start tap: not while it is coming up, then exactly once,
 * after which it fades out and its two holders slide off in opposite directions.
 */
#include "UiGameFixture.h"

namespace {

class UIMainMenuTest : public gametest::UiGameFixture {};

TEST_F(UIMainMenuTest, TakesTheStartTapFromAbout085SecondsAfterTheLoadAndOnlyOnce) {
    Start();
    int& starts = Raises(hub().OnGameStartEvent);
    EXPECT_EQ(TextOf("Coins"), "0");
    RunUntil(0.8);
    Tap("StartButton");
    EXPECT_EQ(starts, 0) << "still coming up at 0.8 s";
    RunUntil(0.9);
    Tap("StartButton");
    EXPECT_EQ(starts, 1) << "taking taps at 0.9 s";
    // One more tap at once and another 0.1 s later must both leave the count at 1.
    Tap("StartButton");
    RunFor(0.1);
    Tap("StartButton");
    EXPECT_EQ(starts, 1) << "the menu stopped taking input at the first tap";

    RunFor(1);
    EXPECT_EQ(Alpha("MainMenu"), 0);
    EXPECT_GT(Get<engine::RectTransform>("TitleHolder").anchoredPosition.y, 0) << "slid up out of view";
    EXPECT_LT(Get<engine::RectTransform>("BottomHolder").anchoredPosition.y, 0) << "slid down out of view";
}

} // namespace
