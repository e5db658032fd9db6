/*
 * Checks how a button passes on a click, first by calling Click directly and then with pointer
 * taps injected into a world frame. Every handler writes to one shared log, calls, so the tests
 * can compare both who was told and in what order. The button is 100 by 100 and sits at the middle
 * of the screen, around (360, 640).
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/PointerSurface.h"

#include <vector>

namespace {

class ButtonTest : public uitest::UiFixture {
protected:
    // The button is a component of the object that rect belongs to, so rect has to be declared and
    // initialised first.
    ButtonTest()
        : rect(Element("Ok", {0, 0}, {100, 100})), button(rect.gameObject().AddComponent<engine::Button>()) {
        listening += canvas->OnButtonClickEvent.Add(this, [this](engine::Button& clicked) {
            calls.push_back("canvas " + clicked.gameObject().name);
        });
        listening += button.OnClickEvent.Add(this, [this] { calls.push_back("listener"); });
    }
    engine::RectTransform& rect;
    engine::Button& button;
    std::vector<std::string> calls;
    engine::Connections listening;
};

TEST_F(ButtonTest, AClickReachesTheCanvasFirstThenTheListeners) {
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"canvas Ok", "listener"}));
}

TEST_F(ButtonTest, AButtonThatTakesNoInputIgnoresClicks) {
    struct Case {
        const char* name;
        void (*refuse)(engine::Button&);
    };
    const Case cases[] = {
        {"not interactable", [](engine::Button& b) { b.interactable = false; }},
        {"disabled", [](engine::Button& b) { b.SetEnabled(false); }},
        {"hidden", [](engine::Button& b) { b.gameObject().SetActive(false); }},
        {"group refuses",
         [](engine::Button& b) { b.gameObject().AddComponent<engine::CanvasGroup>().interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& other = Element(c.name, {0, 0}, {10, 10});
        auto& refused = other.gameObject().AddComponent<engine::Button>();
        listening += refused.OnClickEvent.Add(this, [this] { calls.push_back("listener"); });
        c.refuse(refused);
        EXPECT_FALSE(refused.Click());
        // The log also takes the canvas's click event, so an empty one shows that neither the
        // canvas nor the listener was told.
        EXPECT_TRUE(calls.empty());
    }
}

// Taps through the pointer: the canvas decides who takes a press, the input surface being one element.
TEST_F(ButtonTest, TapsReachTheTopmostButtonOrTheSurfaceBehindIt) {
    engine::RectTransform& pad = Element("Pad", {0, 0}, {0, 0});
    pad.Stretch();
    // Puts the pad behind the button in sibling order. Its image is then taken out of raycasts, so
    // that only the surface can take a press.
    pad.transform().SetSiblingIndex(0);
    pad.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
    auto& surface = pad.gameObject().AddComponent<engine::PointerSurface>();
    listening += surface.onPointerDown.Add(this, [this] { calls.push_back("pad down"); });
    listening += surface.onPointerUp.Add(this, [this] { calls.push_back("pad up"); });
    engine::PointerInput& pointer = engine::PointerInput::Of(world);
    // Clears the log first, so each result holds one tap only. Press, move and release all go in
    // before the one frame that follows them.
    auto tap = [&](engine::Vector2 down, engine::Vector2 up) {
        calls.clear();
        pointer.InjectDown(down);
        pointer.InjectMove(up);
        pointer.InjectUp(up);
        world.Frame();
        return calls;
    };
    using Calls = std::vector<std::string>;

    EXPECT_EQ(tap({360, 640}, {380, 650}), (Calls{"canvas Ok", "listener"}))
        << "press and release on the button";
    EXPECT_EQ(tap({100, 100}, {100, 100}), (Calls{"pad down", "pad up"})) << "beside the button: the surface";
    EXPECT_EQ(tap({360, 640}, {100, 100}), Calls{}) << "released off the button: no click";

    engine::RectTransform& cover = Element("Cover", {0, 0}, {50, 50});
    // The cover was added later and so lies on top. It takes the press although it does nothing
    // with it, and neither the button nor the pad hears of it.
    EXPECT_EQ(tap({360, 640}, {360, 640}), Calls{}) << "covered by a graphic without a button";
    cover.gameObject().SetActive(false);
    rect.gameObject().AddComponent<engine::CanvasGroup>().SetTakesInput(false);
    EXPECT_EQ(tap({360, 640}, {360, 640}), (Calls{"pad down", "pad up"}))
        << "a button taking no input lets it through";
}

} // namespace
