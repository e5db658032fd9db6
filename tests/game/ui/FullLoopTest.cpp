/*
 * Plays the game from end to end: a shop purchase, a level of two stages, the claim, the next
 * level, a game over and a retry, checking the coins, the save file and the open level on the way.
 * PlayStage gets through one stage with a drawn path. Clicks reads the button names back from the
 * trace, so the last check covers the order of the taps. The steps build on each other, and the
 * expected amounts follow from the record written at the start.
 */
#include "UiGameFixture.h"

#include "game/core/GameManager.h"
#include "game/ui/UIMultiplier.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// Launch to the second level through taps and drags. Enemies are not on these stages, so their deaths
// and the crowd's last death are raised here for them.
class FullLoopTest : public gametest::UiGameFixture {
protected:
    /// Draws one path across the detector and waits for the run to end.
    void PlayStage() {
        DrawPath(300, 420);
        ASSERT_TRUE(crowd().isMoving);
        RunUntilStopped();
        RunFor(0.1);
    }
    // The trace holds one JSON object on each line. Each must carry coins and strengthLevel, but
    // only those of kind click add their button to the result.
    std::vector<std::string> Clicks() {
        std::vector<std::string> clicks;
        std::istringstream text(trace.str());
        for (std::string line; std::getline(text, line);) {
            const auto json = nlohmann::json::parse(line);
            EXPECT_TRUE(json.contains("coins") && json.contains("strengthLevel"));
            if (json["kind"] == "click") clicks.push_back(json["button"]);
        }
        return clicks;
    }
};

TEST_F(FullLoopTest, MenuShopStagesClaimNextLevelGameOverAndRetry) {
    // The record starts with a UTF-8 byte order mark, which the load has to get past for the 250
    // coins to count.
    Write("save/SaveData",
          "\xEF\xBB\xBF{\"currentLevelIndex\":0,\"coinAmount\":250,\"currentStrengthLevel\":1}");
    StartLevel(2, true);
    RunUntil(1.2);
    Tap("UpgradeStrengthButton");
    EXPECT_EQ(game::GameManager::GetCoin(), 150);
    EXPECT_EQ(data->currentStrengthLevel, 2);

    Tap("StartButton");
    RunFor(0.6);
    PlayStage();
    EXPECT_EQ(levels().currentStageIndex, 1);
    for (int i = 0; i < 3; ++i)
        hub().OnEnemyDeathEvent.Raise();
    PlayStage();
    EXPECT_EQ(levels().currentStageIndex, 2) << "the level is complete";
    EXPECT_EQ(TextOf("Level"), "LEVEL 1");

    RunFor(1.8);
    // Index 0 stands for a factor of 2. The three deaths are worth 15 coins, so index 1 would give
    // factor 3 and 150 + 45 = 195.
    const int factor = Get<game::UIMultiplier>("Multiplier").multiplier + 2;
    Tap("ClaimButton");
    EXPECT_EQ(game::GameManager::GetCoin(), 150 + 15 * factor);
    EXPECT_NE(ReadSave().find("\"coinAmount\":" + std::to_string(150 + 15 * factor)), std::string::npos);
    RunFor(3);
    EXPECT_EQ(OpenLevel(), "Three");
    EXPECT_NE(ReadSave().find("\"currentLevelIndex\":1"), std::string::npos);

    RunFor(1);
    Tap("StartButton");
    RunFor(0.6);
    PlayStage();
    EXPECT_EQ(levels().currentStageIndex, 1);
    hub().OnGameOverEvent.Raise();
    RunFor(2.6);
    Tap("RetryButton");
    RunFor(2);
    EXPECT_EQ(OpenLevel(), "Three") << "the same level again";
    EXPECT_EQ(levels().currentStageIndex, 0);
    EXPECT_EQ(world->time.timeScale(), 1);
    RunFor(1);
    Tap("StartButton");
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"UpgradeStrengthButton", "StartButton", "ClaimButton",
                                                  "StartButton", "RetryButton", "StartButton"}));
}

} // namespace
