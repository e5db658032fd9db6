/*
 * Injected pointer events wait until the next World::Frame, which delivers them to the surfaces
 * and sets the flags for that frame; the tests pin down this timing and which surface is notified.
 * Surfaces made by the fixture add their name and the event to one shared list, so a test injects,
 * runs a frame and compares the list.
 */
#include "engine/ui/PointerInput.h"
#include "engine/core/World.h"
#include "engine/ui/PointerSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

struct PointerFixture : ::testing::Test {
    World world;
    PointerInput& pointer = PointerInput::Of(world);
    std::vector<std::string> heard;
    // Declared after the world and the list, so it is destroyed before them.
    Connections listening;

    PointerSurface& Surface(const std::string& name) {
        auto& surface = world.CreateGameObject(name).AddComponent<PointerSurface>();
        // The name is captured by value because the parameter may refer to a temporary that is
        // gone when the event is raised.
        listening += surface.onPointerDown.Add(this, [this, name] { heard.push_back(name + " down"); });
        listening += surface.onDrag.Add(this, [this, name] { heard.push_back(name + " drag"); });
        listening += surface.onPointerUp.Add(this, [this, name] { heard.push_back(name + " up"); });
        return surface;
    }
    using Events = std::vector<std::string>;
};

TEST_F(PointerFixture, EventsArriveInTheNextFrameWithThisFrameFlags) {
    Surface("pad");
    pointer.InjectDown({100, 200});
    EXPECT_TRUE(heard.empty());
    world.Frame();
    EXPECT_EQ(heard, Events{"pad down"});
    EXPECT_TRUE(pointer.wentDownThisFrame());
    EXPECT_TRUE(pointer.isPressed());
    EXPECT_EQ(pointer.position(), Vector2(100, 200));
    world.Frame();
    EXPECT_FALSE(pointer.wentDownThisFrame());
    // Within the drag threshold a move is no drag; a tap ends with no drag notification.
    pointer.InjectMove({105, 200});
    pointer.InjectUp({105, 200});
    world.Frame();
    EXPECT_EQ(heard, (Events{"pad down", "pad up"}));
    EXPECT_TRUE(pointer.wentUpThisFrame());
    EXPECT_FALSE(pointer.isPressed());
}

TEST_F(PointerFixture, DragsGoToThePressedSurfaceWhileItShows) {
    PointerSurface& below = Surface("below");
    PointerSurface& top = Surface("top");
    pointer.InjectDown({0, 0});
    // Moves in a row within one frame come down to the last.
    pointer.InjectMove({20, 0});
    pointer.InjectMove({40, 0});
    world.Frame();
    EXPECT_EQ(heard, (Events{"top down", "top drag"}));
    EXPECT_EQ(pointer.position(), Vector2(40, 0));
    EXPECT_TRUE(pointer.isDragging());
    // With the pressed surface hidden, neither the drag nor the release is heard, and the surface
    // below does not inherit them: the count stays at 2.
    top.gameObject().SetActive(false);
    pointer.InjectMove({60, 0});
    pointer.InjectUp({60, 0});
    world.Frame();
    EXPECT_EQ(heard.size(), 2u);
    // The next press goes to the surface that still shows.
    pointer.InjectDown({0, 0});
    world.Frame();
    EXPECT_EQ(heard.back(), "below down");
    // A release and a press in one frame set both flags, even with no enabled surface left to hear
    // them.
    below.SetEnabled(false);
    pointer.InjectUp({0, 0});
    pointer.InjectDown({0, 0});
    world.Frame();
    EXPECT_EQ(heard.back(), "below down");
    EXPECT_TRUE(pointer.wentDownThisFrame());
    EXPECT_TRUE(pointer.wentUpThisFrame());
}

} // namespace
