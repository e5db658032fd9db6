/*
 * Checks how SdlInput turns SDL's window, mouse, finger and key events into pointer events and
 * into its paused and quit states. The tests push made-up events into SDL's queue, call Poll, and
 * then look at the PointerInput of the world they passed in or at the input object itself. SDL
 * measures y downwards from the top, while pointer positions are drawable pixels measured up from
 * the bottom left.
 */
#include "engine/platform/SdlInput.h"
#include "engine/core/World.h"
#include "engine/ui/PointerInput.h"
#include "tests/engine/gl/TestWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The mouse expectations below use this size without scaling, so they hold for a window with one
// drawable pixel per point.
constexpr int Width = 90;
constexpr int Height = 160;

TEST(SdlInputMouse, MousePointsAreScaledToDrawablePixelsFromTheBottomLeft) {
    // Each axis is scaled by drawable over window size, and then y is flipped. In the last case x
    // is 40 * 2.5 = 100 and y is 1600 - 100 * 2 = 1400; its uneven scale would expose one factor
    // being used for both axes.
    const struct {
        const char* screen;
        engine::Vector2 window, drawable, mouse, pointer;
    } cases[] = {
        {"1x", {720, 1280}, {720, 1280}, {100, 200}, {100, 1080}},
        {"2x", {360, 640}, {720, 1280}, {100, 200}, {200, 880}},
        {"2.5x by 2x", {400, 800}, {1000, 1600}, {40, 100}, {100, 1400}},
    };
    for (const auto& c : cases) {
        const engine::Vector2 pointer = engine::SdlInput::PointerFromMouse(c.window, c.drawable, c.mouse);
        EXPECT_NEAR(pointer.x, c.pointer.x, 1e-3f) << c.screen;
        EXPECT_NEAR(pointer.y, c.pointer.y, 1e-3f) << c.screen;
    }
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = gltest::SharedWindow(Width, Height, error);
        ASSERT_TRUE(window) << error;
        // The queue belongs to the process, so events from opening the window or from an earlier
        // test would otherwise reach this test's first Poll.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.which = which;
        }
        return event;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    engine::Window* window = nullptr;
    engine::World world;
};

TEST_F(SdlInputTest, MouseAndFingersDriveThePointerInPixelsFromTheBottomLeft) {
    engine::SdlInput input(*window);
    engine::PointerInput& pointer = engine::PointerInput::Of(world);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Push(Mouse(SDL_MOUSEMOTION, 30, 40));
    // Made up by SDL from a real touch: the finger events below carry it already.
    Push(Mouse(SDL_MOUSEBUTTONUP, 60, 60, SDL_TOUCH_MOUSEID));
    Push(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)); // a second finger is not the pointer
    Push(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    Push(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
    input.Poll(world);

    using Kind = engine::PointerInput::Kind;
    // Five of the eight pushed events remain: the release made up from a touch and both events of
    // finger 8 are dropped. With the flip, a mouse y of 20 becomes 140, and a finger a quarter of
    // the way down becomes 120.
    const std::vector<std::pair<Kind, engine::Vector2>> expected = {
        {Kind::Down, {10, Height - 20}},
        {Kind::Move, {30, Height - 40}},
        {Kind::Up, {30, Height - 40}},
        {Kind::Down, {Width * 0.5f, Height * 0.75f}},
        {Kind::Up, {Width, 0}}};
    ASSERT_EQ(pointer.pendingEvents().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pointer.pendingEvents()[i].kind, expected[i].first) << i;
        EXPECT_EQ(pointer.pendingEvents()[i].position, expected[i].second) << i;
    }
    EXPECT_FALSE(input.quitRequested());
}

TEST_F(SdlInputTest, FocusAndMinimisingPauseAndEscapeQuits) {
    engine::SdlInput input(*window);
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.Poll(world);
    EXPECT_TRUE(input.paused());
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Focus has already returned when this comes, so the pause seen after the Poll is due to
    // minimising alone.
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    input.Poll(world);
    EXPECT_TRUE(input.paused());
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    input.Poll(world);
    EXPECT_FALSE(input.paused());

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    input.Poll(world);
    EXPECT_TRUE(input.quitRequested());
}

} // namespace
