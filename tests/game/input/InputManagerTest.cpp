/*
 * Checks when pointer input reaches the game and what it is turned into. The fixture logs down and
 * up events in `heard` and drag amounts in `drags`, while the tests press, drag and release on the
 * simulated screen. Events come through only while the detector is shown: after the camera's
 * intro, between runs, and not after game over.
 */
#include "tests/game/PlayFixture.h"

#include <numeric>

namespace {

using gametest::PlayFixture;

class InputManagerTest : public PlayFixture {
protected:
    void Begin(int stages = 1) {
        StartLevel(stages);
        listening += input().OnPointerDownEvent.Add(this, [this] { heard.push_back("down"); });
        // The up entry notes whether isDragging is still set while the event is raised, which is
        // how a test tells a drag's end from a tap's.
        listening += input().OnPointerUpEvent.Add(
            this, [this] { heard.push_back(input().isDragging ? "up after drag" : "up"); });
        listening += input().OnPointerDragEvent.Add(
            this, std::function<void(float)>([this](float amount) { drags.push_back(amount); }));
    }
    float DragSum() const { return std::accumulate(drags.begin(), drags.end(), 0.0f); }

    std::vector<std::string> heard;
    std::vector<float> drags;
};

TEST_F(InputManagerTest, TheDetectorShowsOnlyAfterTheCameraIntroMove) {
    Begin();
    EXPECT_FALSE(detectorShown());
    // Drawn before the game starts and again during the camera move; neither may be heard or set
    // the crowd running.
    DrawPath(100, 600);
    hub().OnGameStartEvent.Raise();
    world->RunRealSeconds(0.45);
    DrawPath(100, 600);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(crowd().isMoving);
    world->RunRealSeconds(0.1);
    EXPECT_TRUE(detectorShown());
}

TEST_F(InputManagerTest, ATapRaisesDownAndUpButNoDragAndStartsNoRun) {
    Begin();
    StartGame();
    Press(300);
    Release();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(crowd().isMoving);
    EXPECT_FALSE(input().isPointerDown);
}

TEST_F(InputManagerTest, ASteadyDragAcrossTheWidthSumsToTheSensitivity) {
    // Two stages, so that the first run does not complete the level and the detector comes back
    // for a second press.
    Begin(2);
    StartGame();
    Press(720);
    EXPECT_TRUE(input().isPointerDown);
    DragTo(0, 8);
    // The full width of 720 is worth 20, and a drag to the left counts as negative.
    EXPECT_NEAR(DragSum(), -20, 1e-4);
    Release();
    EXPECT_EQ(heard.back(), "up after drag");
    RunUntilStopped();
    ASSERT_TRUE(detectorShown());
    // The next press's first amount counts from its own press, not from where the last one ended.
    drags.clear();
    Press(360, 300);
    DragTo(720, 4, 900);
    EXPECT_NEAR(DragSum(), 10, 1e-4);
    // Four steps of 90 pixels give 90 / 720 * 20 = 2.5 each. Counted from x 0, where the last drag
    // ended, the first would be 12.5.
    EXPECT_NEAR(drags.front(), 2.5f, 1e-4);
    // A purely vertical drag still counts as a drag, with amount 0.
    DragTo(720, 1, 100);
    EXPECT_FLOAT_EQ(drags.back(), 0);
}

TEST_F(InputManagerTest, NoPointerEventsDuringARunOrAfterGameOver) {
    Begin();
    StartGame();
    DrawPath(300, 500);
    ASSERT_TRUE(crowd().isMoving);
    EXPECT_FALSE(detectorShown());
    // Noted once the run is under way, so a path drawn during it must add nothing.
    const std::size_t heardAtRun = heard.size();
    DrawPath(300, 500);
    EXPECT_EQ(heard.size(), heardAtRun);
    RunUntilStopped();
    // One stage: the run completed the level, which hides the detector for good.
    EXPECT_FALSE(detectorShown());

    game::LevelManager::instance->RestartLevel();
    world->RunRealSeconds(0.5);
    StartGame();
    ASSERT_TRUE(detectorShown());
    hub().OnGameOverEvent.Raise();
    // Drops the events of the drawn start, so anything heard below would have come after game
    // over.
    heard.clear();
    DrawPath(300, 500);
    EXPECT_TRUE(heard.empty());
}

} // namespace
