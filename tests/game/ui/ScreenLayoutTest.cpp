#include "UiGameFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"

namespace {

using engine::Vector2;

/// The screens laid out on every phone shape from 9:16 to 9:21 and on a landscape window, with and
/// without a notch: every element a player reads or taps lies whole on the screen, out of the insets.
class ScreenLayoutTest : public gametest::UiGameFixture {
protected:
    /// The element's rectangle in screen pixels, as laid out now.
    std::pair<Vector2, Vector2> ScreenRect(const std::string& path, float scale) {
        const std::size_t slash = path.find('/');
        engine::Transform* at = &Object(path.substr(0, slash)).transform();
        if (slash != std::string::npos) at = at->Find(path.substr(slash + 1));
        EXPECT_TRUE(at) << path;
        engine::RectTransform& rect = *at->gameObject().GetComponent<engine::RectTransform>();
        const Vector2 center(rect.WorldCenter());
        const Vector2 half = rect.rect().size * scale / 2.0f;
        return {center - half, center + half};
    }
};

TEST_F(ScreenLayoutTest, EveryElementStaysWholeOnTheScreenAndOutOfTheNotch) {
    Start();
    RunUntil(1.5); // the menu has come in
    // The end screens are laid out though hidden.
    Object("GameOver").SetActive(true);
    Object("GameComplete").SetActive(true);
    engine::Canvas& canvas = Get<engine::Canvas>("Canvas");
    const char* elements[] = {"LevelProgress",
                              "StrengthMeter",
                              "StrengthIcon",
                              "MainMenu/TitleHolder/Title/CoinPill",
                              "Name",
                              "UpgradeStrengthButtonOffer",
                              "FreeCoinButtonOffer",
                              "StartButton",
                              "SettingsButton",
                              "GameComplete/CoinPill",
                              "Headline",
                              "Level",
                              "Won",
                              "Multiplier",
                              "ClaimButton",
                              "Failed",
                              "RetryButton"};
    const struct {
        Vector2 screen;
        engine::EdgeInsets insets;
    } cases[] = {
        {{720, 1280}, {}},
        {{780, 1688}, {}},                               // 390x844 at twice the pixels
        {{780, 1688}, {0, 47.0f / 844, 0, 34.0f / 844}}, // ... with its notch and home bar
        {{1080, 2520}, {0, 0.04f, 0, 0.02f}},            // 9:21
        {{1280, 720}, {}},                               // a landscape window
        {{2560, 720}, {0.03f, 0, 0.03f, 0}},             // a very wide one, rounded at the sides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " top inset " +
                     std::to_string(c.insets.top));
        canvas.SetScreenSize(c.screen);
        canvas.SetSafeInsets(c.insets);
        Get<engine::SafeArea>("SafeArea").Fit();
        canvas.Layout();
        const Vector2 safeMin(c.insets.left * c.screen.x, c.insets.bottom * c.screen.y);
        const Vector2 safeMax((1 - c.insets.right) * c.screen.x, (1 - c.insets.top) * c.screen.y);
        for (const char* name : elements) {
            const auto [min, max] = ScreenRect(name, canvas.scaleFactor());
            EXPECT_TRUE(min.x >= safeMin.x - 0.5f && min.y >= safeMin.y - 0.5f && max.x <= safeMax.x + 0.5f &&
                        max.y <= safeMax.y + 0.5f)
                << name << " spans " << min.x << ", " << min.y << " to " << max.x << ", " << max.y;
        }
    }
}

} // namespace
