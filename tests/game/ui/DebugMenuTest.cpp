/*
 * Checks the debug panel from both sides: after the fixture's plain start its buttons cannot be
 * found, and with debugPanel set in the config it slides in and out and can restart the game. The
 * second test builds its own world through OpenWithPanel instead of calling Start, as the flag has
 * to be in the config before the game is set up.
 */
#include "UiGameFixture.h"

#include "game/core/GameManager.h"

namespace {

class DebugMenuTest : public gametest::UiGameFixture {
protected:
    void OpenWithPanel() {
        world = std::make_unique<engine::World>();
        game::GameConfig config;
        config.dataRoot = root / "data";
        config.saveDirectory = root / "save";
        config.debugPanel = true;
        std::string error;
        data = game::SetUpGame(*world, config, error);
        ASSERT_TRUE(data) << error;
        world->scenes().LoadSceneNow(game::MainSceneName);
        world->Frames(2);
    }
    float PanelY() { return Get<engine::RectTransform>("DebugPanel").anchoredPosition.y; }
};

TEST_F(DebugMenuTest, OnlyDeveloperRunsHaveThePanel) {
    Start();
    for (const char* name :
         {"DebugOpenButton", "DebugCloseButton", "DebugGetCoinButton", "DebugDeleteDataButton"})
        EXPECT_EQ(world->Find(name), nullptr) << name;
}

TEST_F(DebugMenuTest, ThePanelSlidesByItsHeightAndRestartsTheGame) {
    OpenWithPanel();
    EXPECT_EQ(PanelY(), 420) << "out of view at its own height";
    Tap("DebugOpenButton");
    RunFor(0.25);
    EXPECT_EQ(PanelY(), 0);
    Tap("DebugCloseButton");
    RunFor(0.15);
    EXPECT_EQ(PanelY(), 420);

    Tap("DebugOpenButton");
    RunFor(0.25);
    // These coins are the marker for the restart: the panel is back at 420 while the count still
    // reads 7.
    game::GameManager::AddCoin(7);
    Tap("DebugDeleteDataButton");
    world->Frames(3);
    EXPECT_EQ(PanelY(), 420) << "a fresh main scene";
    EXPECT_EQ(game::GameManager::GetCoin(), 7) << "the saved record stays";
}

} // namespace
