/*
 * Checks the two end screens: game over with its retry, and the completed level with its claim.
 * StartPlay takes the game past the menu, then OnGameOverEvent or CompleteLevel ends the run, and
 * the tests follow the display up to the reset that leads to the next load. Resets are counted
 * through OnResetEvent, so a second tap that got through would show as a second reset.
 */
#include "UiGameFixture.h"

#include "game/core/GameManager.h"
#include "game/ui/UIMultiplier.h"

namespace {

class UIGameEndTest : public gametest::UiGameFixture {
protected:
    void StartPlay() {
        Start();
        RunUntil(0.9);
        Tap("StartButton");
        RunFor(0.6);
    }
    /// Kills `enemies` enemies, then ends the level's only run.
    void CompleteLevel(int enemies) {
        for (int i = 0; i < enemies; ++i)
            hub().OnEnemyDeathEvent.Raise();
        FinishRun();
    }
    // Reads the amount from the save file and not from memory, so it shows what was really
    // written. The 13 skips the quoted key and its colon, and -1 means that the file has no such
    // entry.
    int Coins() {
        const std::string save = ReadSave();
        const auto at = save.find("\"coinAmount\":");
        return at == std::string::npos ? -1 : std::stoi(save.substr(at + 13));
    }
};

TEST_F(UIGameEndTest, GameOverShowsTwoRealSecondsLaterUnderSlowMotionAndRetriesOnce) {
    StartPlay();
    int& resets = Raises(game::LevelManager::OnResetEvent.event());
    // The moments below are counted from here on the real-time clock, which the slow motion does
    // not stretch.
    const double over = world->time.realtimeSinceStartup();
    hub().OnGameOverEvent.Raise();
    RunUntil(over + 1.95);
    EXPECT_LT(world->time.timeScale(), 1) << "slow motion has begun";
    EXPECT_EQ(Alpha("GameEnd"), 0);
    // The object is active while GameEnd still has alpha 0, so its active state alone does not
    // tell whether the player sees it.
    EXPECT_TRUE(Object("GameOver").activeSelf());
    RunUntil(over + 2.15);
    EXPECT_GT(Alpha("GameEnd"), 0);
    EXPECT_LT(Alpha("GameEnd"), 1);
    RunUntil(over + 2.32);
    EXPECT_EQ(Alpha("GameEnd"), 1) << "fully shown at 2.3 s";
    RunUntil(over + 2.6);
    EXPECT_FLOAT_EQ(Scale("RetryButton"), 1) << "popped in on real time";

    Tap("RetryButton");
    Tap("RetryButton");
    EXPECT_EQ(resets, 1) << "the second tap within the fade does nothing";
    EXPECT_EQ(world->time.timeScale(), 1);
    RunFor(1);
    EXPECT_EQ(OpenLevel(), "One") << "the same level again";
    EXPECT_EQ(Alpha("GameEnd"), 0);
    EXPECT_FALSE(Object("GameOver").activeSelf());
}

TEST_F(UIGameEndTest, TheClaimGrantsTheCoinsTimesTheStepAndSavesThemBeforeTheCountEnds) {
    StartPlay();
    int& resets = Raises(game::LevelManager::OnResetEvent.event());
    auto& bar = Get<game::UIMultiplier>("Multiplier");
    std::vector<int> steps;
    listening += bar.OnHighlight.Add(&steps, [&steps](int step) { steps.push_back(step); });

    CompleteLevel(2);
    EXPECT_EQ(TextOf("Level"), "LEVEL 1") << "the level just completed";
    RunFor(1.05);
    EXPECT_TRUE(Object("GameComplete").activeSelf());
    EXPECT_EQ(TextOf("Collected"), "10");
    RunFor(0.25 + 0.4);
    // One update in every segment: the steps mirror about the middle, turning at both ends.
    ASSERT_GE(steps.size(), 13u);
    // One sweep over the seven segments gives 0, 1, 2, 3, 2, 1, 0. On the way back the end segment
    // is still lit and raises nothing new, so the list goes on with 1 and not with a second 0: 7 +
    // 6 = 13 steps.
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 13),
              (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0}));

    const int step = bar.multiplier;
    // Two enemies are worth 10 coins, so at step 3 the text reads 10 * 5 = 50.
    EXPECT_EQ(TextOf("Collected"), std::to_string(10 * (step + 2)));
    Tap("ClaimButton");
    Tap("ClaimButton");
    const int granted = 10 * (step + 2);
    EXPECT_EQ(bar.multiplier, step) << "the needle stopped at the claim";
    EXPECT_EQ(game::GameManager::GetCoin(), granted);
    EXPECT_EQ(Coins(), granted) << "saved at the claim";
    // The whole amount is granted and saved already, while the text has only begun to count: for
    // 50 coins it must still be below 12.
    EXPECT_LT(std::stoi(TextOf("CoinTotal")), granted / 4) << "the total counts up from the amount before";
    EXPECT_GT(Object("SpawnPoint").childCount(), 0u) << "the coin burst";
    RunFor(1.9);
    EXPECT_EQ(resets, 0) << "the next level waits for the count-up";
    RunFor(0.2);
    EXPECT_EQ(TextOf("CoinTotal"), std::to_string(granted));
    EXPECT_EQ(resets, 1) << "one claim, however many taps";
    RunFor(1);
    EXPECT_EQ(OpenLevel(), "Three");
    EXPECT_EQ(Alpha("GameEnd"), 0);
    EXPECT_EQ(Scale("Multiplier"), 0);
}

TEST_F(UIGameEndTest, ALevelWithoutCoinsLoadsTheNextAtTheClaim) {
    StartPlay();
    int& resets = Raises(game::LevelManager::OnResetEvent.event());
    CompleteLevel(0);
    RunFor(1.6);
    // With nothing to multiply the bar stays at scale 0, and there is no count-up for the reset to
    // wait for.
    EXPECT_EQ(Scale("Multiplier"), 0) << "no multiplier bar";
    EXPECT_EQ(TextOf("Collected"), "0");
    Tap("ClaimButton");
    EXPECT_EQ(resets, 1) << "at once";
    EXPECT_EQ(Object("SpawnPoint").childCount(), 0u) << "no coin burst";
    EXPECT_EQ(game::GameManager::GetCoin(), 0);
    Tap("ClaimButton");
    EXPECT_EQ(resets, 1);
}

} // namespace
