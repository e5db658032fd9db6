/*
 * Checks that the drawn cursor glides after the pointer in real time and swaps its up image for
 * the down image while pressed.
 */
#include "game/input/MouseCursor.h"
#include "tests/game/PlayFixture.h"

namespace {

using gametest::PlayFixture;

class MouseCursorTest : public PlayFixture {};

TEST_F(MouseCursorTest, FollowsThePointerOnRealTimeAndShowsThePressedImage) {
    StartLevel();
    game::MouseCursor& cursor = *world->FindObjectOfType<game::MouseCursor>();
    EXPECT_TRUE(cursor._upGO->activeSelf());
    EXPECT_FALSE(cursor._downGO->activeSelf());
    world->time.SetTimeScale(0.1f);
    // Starting from 0 makes a sixth of the way to 600 exactly 100; slowed by the time scale, the
    // step would be far smaller.
    cursor._holderRect->transform().SetPosition(engine::Vector3(0));
    Press(600, 600);
    // A sixth of the way in the press's frame, unslowed.
    EXPECT_NEAR(cursor._holderRect->transform().position().x, 100, 1e-3);
    EXPECT_TRUE(cursor._downGO->activeSelf());
    EXPECT_FALSE(cursor._upGO->activeSelf());
    // At a sixth of the remaining gap per frame, 61 frames with the press's own leave 600 *
    // (5/6)^61, about 0.009.
    world->Frames(60);
    EXPECT_NEAR(cursor._holderRect->transform().position().y, 600, 1e-2);
    Release();
    EXPECT_TRUE(cursor._upGO->activeSelf());
    EXPECT_FALSE(cursor._downGO->activeSelf());
}

} // namespace
