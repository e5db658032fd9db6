#include "game/crowd/PathManager.h"
#include "engine/render/Screen.h"
#include "game/core/StageEntity.h"
#include "tests/game/PlayFixture.h"

namespace {

using gametest::PlayFixture;

class PathManagerTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        StartLevel();
        // A 1024-pixel screen and a sensitivity of 16 make 64 pixels an amount of exactly 1, so the
        // overshoot's comparison of sums meets exact values.
        engine::Screen::Of(*world).width = 1024;
        input().sensitivity = 16;
        StartGame();
    }
    game::PathManager& path() { return *game::LevelEntity::instance->stages[0]->_pathManager; }
    float MidX() { return path().midPoint->transform().localPosition().x; }
    float EndX() { return path().endPoint->transform().localPosition().x; }
    /// One drag notification of amount `amount`.
    void Notify(float amount) { DragTo(pointer().position().x + amount * 64, 1); }
};

TEST_F(PathManagerTest, ADragBendsHooksBackPastTheMiddleLimitAndUnhooks) {
    const auto& line = *game::LevelManager::instance->_lineRenderer;
    EXPECT_FALSE(line.enabled());
    Press(100);
    EXPECT_TRUE(line.enabled());
    // Each notification of amount a moves a point by 30 x a / 60 = 0.5 a; the middle point reaches its
    // limit of 2 on the fourth, from which the end point moves back the other way.
    const struct {
        float amount;
        float midX;
        float endX;
        bool overshot;
    } steps[] = {
        {1, -0.5f, -0.5f, false}, {1, -1, -1, false},  {1, -1.5f, -1.5f, false},  {1, -2, -1, true},
        {1, -2, -0.5f, true},     {-1, -2, -1, false}, {-1, -1.5f, -0.5f, false}, {-1, -1, 0, false},
    };
    int n = 0;
    for (const auto& step : steps) {
        Notify(step.amount);
        SCOPED_TRACE("notification " + std::to_string(++n));
        EXPECT_NEAR(MidX(), step.midX, 1e-4);
        EXPECT_NEAR(EndX(), step.endX, 1e-4);
        EXPECT_EQ(path().isOvershot, step.overshot);
    }
    EXPECT_NEAR(path().overshootDelta, 4, 1e-4);
    // The line shows the sampled curve: 11 points from the start point to the end point.
    ASSERT_EQ(line.positions().size(), 11u);
    EXPECT_EQ(line.positions().front(), path().startPoint->transform().position());
    EXPECT_EQ(line.positions().back(), path().endPoint->transform().position());
}

TEST_F(PathManagerTest, PointsStayInTheirRangesAndAReleaseHandsOverTheHookedPath) {
    Press(0);
    DragTo(1024, 32);
    EXPECT_FLOAT_EQ(MidX(), -2);
    EXPECT_FLOAT_EQ(EndX(), 4);
    ASSERT_TRUE(path().isOvershot);
    const std::vector<engine::Vector3> hooked = path().points;
    Release();
    ASSERT_TRUE(crowd().isMoving);
    EXPECT_FALSE(game::LevelManager::instance->_lineRenderer->enabled());
    EXPECT_FALSE(path().isOvershot);
    EXPECT_EQ(path().totalDelta, 0);
    EXPECT_EQ(path().overshootDelta, 0);
    EXPECT_EQ(MidX(), 0);
    EXPECT_EQ(EndX(), 0);
    // The crowd runs the hooked path: its end lies 4 to the side, at world -x as the path faces -z.
    RunUntilStopped();
    EXPECT_NEAR(crowd()._playerHolders[0]->transform().position().z, hooked.back().z, 0.05);
    EXPECT_NEAR(hooked.back().x, -4, 1e-4);
    EXPECT_NE(path().points, hooked);
}

TEST_F(PathManagerTest, TheSameGestureBendsTheSameAtAnyFrameRate) {
    // A sweep of 160 pixels to the right and 64 back, each half in 0.2 s, in as many notifications as
    // the frame rate gives. At 60 frames a second the bend is what it always was: 0.5 per unit of amount.
    Press(100);
    for (const int fps : {30, 60, 120}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        static_cast<engine::HeadlessClock&>(world->clock()).frameSeconds = 1.0 / fps;
        const int frames = fps / 5;
        path().ResetCurve();
        DragTo(260, frames);
        EXPECT_NEAR(MidX(), -1.25f, 1e-4);
        DragTo(196, frames);
        EXPECT_NEAR(MidX(), -0.75f, 1e-4);
        EXPECT_NEAR(EndX(), -0.75f, 1e-4);
        DragTo(100, 1);
    }
}

} // namespace
