/*
 * Checks the row of level numbers and stage dots. Row turns the holder's living children into
 * text, so one comparison covers their order, kind and size. The tests follow the row from the
 * start through the finished stages to the reset, and through a game over and retry.
 */
#include "UiGameFixture.h"

#include "game/ui/UILevelIndex.h"
#include "game/ui/UILevelProgress.h"
#include "game/ui/UILevelProgressItem.h"

namespace {

class UILevelProgressTest : public gametest::UiGameFixture {
protected:
    /// The row under the bar's holder: level numbers as text, dots as their scale.
    std::vector<std::string> Row() {
        std::vector<std::string> row;
        engine::GameObject& holder = Object("Holder");
        for (std::size_t i = 0; i < holder.childCount(); ++i) {
            engine::GameObject& child = holder.GetChild(i);
            if (child.isDestroyed()) continue;
            // A child without UILevelIndex counts as a dot. Its scale is printed with six decimals
            // and cut to three characters, so 0.7 becomes 0.700000 and then 0.7.
            if (auto* index = child.GetComponent<game::UILevelIndex>())
                row.push_back(index->_text->text);
            else
                row.push_back("dot " + std::to_string(child.transform().localScale().x).substr(0, 3));
        }
        return row;
    }
    using Row_ = std::vector<std::string>;
};

TEST_F(UILevelProgressTest, TheRowFollowsTheStagesAndEmptiesAtTheReset) {
    // The level has to be written before Start. Its two stages give the two dots between the
    // labels 1 and 2.
    Write("data/levels/One.json",
          "{ \"stages\": [" + gametest::Stage(0) + "," + gametest::Stage(-30) + "] }");
    Start();
    EXPECT_EQ(Alpha("LevelProgress"), 0);
    EXPECT_TRUE(Row().empty());
    RunUntil(0.9);
    Tap("StartButton");
    EXPECT_EQ(Row(), (Row_{"1", "dot 0.0", "dot 0.0", "2"})) << "labels at once, dots hidden";
    RunFor(1.5);
    EXPECT_EQ(Alpha("LevelProgress"), 1);
    EXPECT_EQ(Row(), (Row_{"1", "dot 0.7", "dot 0.0", "2"})) << "the first dot grows when the bar shows";

    FinishRun();
    RunFor(0.5);
    // Finishing a stage changes two dots: its own grows from 0.7 to 1.0, and the next one from 0
    // to 0.7.
    EXPECT_EQ(Row(), (Row_{"1", "dot 1.0", "dot 0.7", "2"}));
    FinishRun();
    RunFor(0.5);
    EXPECT_EQ(Row(), (Row_{"1", "dot 1.0", "dot 1.0", "2"})) << "the last stage grows its own dot only";
    EXPECT_EQ(Alpha("LevelProgress"), 0) << "gone with the play display at the level's end";

    // The reset is raised by hand, so the row is checked without going through the claim.
    game::LevelManager::OnResetEvent.Raise();
    world->Frame();
    EXPECT_TRUE(Row().empty());
    EXPECT_EQ(Alpha("LevelProgress"), 0) << "empty and hidden until the next start";
}

TEST_F(UILevelProgressTest, TheRowGoesAtGameOverAndComesBackAtTheNextStart) {
    Start();
    RunUntil(0.9);
    Tap("StartButton");
    RunFor(1);
    ASSERT_EQ(Alpha("LevelProgress"), 1);
    hub().OnGameOverEvent.Raise();
    RunFor(0.2);
    EXPECT_EQ(Alpha("LevelProgress"), 0);
    // With the 0.2 s above, the retry is tapped 2.7 s after the game over, as the end screen comes
    // up with a delay.
    RunFor(2.5);
    Tap("RetryButton");
    RunFor(2);
    EXPECT_EQ(Alpha("LevelProgress"), 0) << "the menu shows no row, as at the first start";
    Tap("StartButton");
    RunFor(1.5);
    EXPECT_EQ(Alpha("LevelProgress"), 1);
}

} // namespace
