#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace {

class ButtonTest : public uitest::UiFixture {
protected:
    ButtonTest()
        : rect(Element("Ok", {0, 0}, {100, 100})), button(rect.gameObject().AddComponent<engine::Button>()) {
        canvas->OnButtonClickEvent.Add(this, [this](engine::Button& clicked) {
            calls.push_back("canvas " + clicked.gameObject().name);
        });
        button.OnClickEvent.Add(this, [this] { calls.push_back("listener"); });
    }
    engine::RectTransform& rect;
    engine::Button& button;
    std::vector<std::string> calls;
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
        refused.OnClickEvent.Add(this, [this] { calls.push_back("listener"); });
        c.refuse(refused);
        EXPECT_FALSE(refused.Click());
        EXPECT_TRUE(calls.empty());
    }
}

} // namespace
