/*
 * Checks how a canvas scales to the screen and which element a point on it hits. The tests build
 * small trees with Element and then ask HitAt, or Canvas::RaycastAll when several canvases
 * compete, for the name of the topmost taker. Elements are placed relative to the middle of a 720
 * by 1280 screen, so an offset of 0 means x 360, y 640. Visibility, raycast flags, groups, layout
 * and canvas order each change the answer.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"

#include <cmath>

namespace {

using engine::Vector2;

class CanvasTest : public uitest::UiFixture {};

TEST_F(CanvasTest, ReferenceResolutionIsScaledToTheScreen) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // The scale blends the width ratio and the height ratio geometrically. For 1080x1280 they are
    // 1.5 and 1: match 0 takes the width, match 1 the height, and 0.5 gives sqrt(1.5 * 1), about
    // 1.22, where a plain average would give 1.25.
    const Case cases[] = {
        {{720, 1280}, 0.5f, 1},
        {{1440, 2560}, 0.5f, 2},
        {{1080, 1280}, 0, 1.5f},
        {{1080, 1280}, 1, 1},
        {{1080, 1280}, 0.5f, std::sqrt(1.5f)},
    };
    engine::RectTransform& cover = Element("Cover", {0, 0}, {0, 0});
    cover.Stretch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        canvas->matchWidthOrHeight = c.match;
        canvas->SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        // The rect is in canvas units and the screen in pixels. At 1080x1280 with match 0 the
        // cover is 720 units wide, and 720 * 1.5 = 1080.
        EXPECT_NEAR(cover.rect().size.x * c.scale, c.screen.x, 1e-2f)
            << "a stretched element covers the screen";
        EXPECT_NEAR(cover.rect().size.y * c.scale, c.screen.y, 1e-2f);
        EXPECT_NEAR(cover.WorldCenter().x, c.screen.x / 2, 1e-2f);
        EXPECT_NEAR(cover.WorldCenter().y, c.screen.y / 2, 1e-2f);
    }
}

TEST_F(CanvasTest, ATapLandsOnTheTopmostElementThatTakesIt) {
    // Along y 640, Back spans x 160 to 560, Inner 310 to 410 and Front 410 to 510. So 250 is on
    // Back alone and 50 is outside all three.
    engine::RectTransform& back = Element("Back", {0, 0}, {400, 400});
    Element("Inner", {0, 0}, {100, 100}, &back.gameObject());
    Element("Front", {100, 0}, {100, 100});
    EXPECT_EQ(HitAt(360, 640), "Inner") << "a child lies above its parent";
    EXPECT_EQ(HitAt(460, 640), "Front") << "a later sibling lies above the earlier one";
    EXPECT_EQ(HitAt(250, 640), "Back");
    EXPECT_EQ(HitAt(50, 50), "none");

    world.Find("Front")->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt(460, 640), "Back") << "a graphic that is no raycast target lets the tap through";
    world.Find("Inner")->SetActive(false);
    EXPECT_EQ(HitAt(360, 640), "Back") << "a hidden element takes nothing";

    auto& group = back.gameObject().AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    EXPECT_EQ(HitAt(250, 640), "Back") << "a group refusing interaction still covers what lies behind";
    group.SetTakesInput(false);
    EXPECT_EQ(HitAt(250, 640), "none") << "a group that takes no input lets taps through";
}

TEST_F(CanvasTest, NestedGroupsMultiplyAndCombine) {
    engine::RectTransform& outer = Element("Outer", {0, 0}, {100, 100});
    engine::RectTransform& inner = Element("Inner", {0, 0}, {50, 50}, &outer.gameObject());
    auto& outerGroup = outer.gameObject().AddComponent<engine::CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<engine::CanvasGroup>();
    outerGroup.alpha = 0.5f;
    innerGroup.alpha = 0.4f;
    // Alphas multiply down the tree: 0.5 * 0.4 = 0.2 for the inner object, while the outer one
    // sees only its own 0.5.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaOf(inner.gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaOf(outer.gameObject()), 0.5f);
    outerGroup.interactable = false;
    // A refusal by the outer group holds for everything below it, even though the inner group
    // allows interaction. Blocking raycasts is a separate setting and stays on.
    EXPECT_FALSE(engine::CanvasGroup::InteractableAt(inner.gameObject()));
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycastsAt(inner.gameObject()));
    outerGroup.SetEnabled(false);
    EXPECT_TRUE(engine::CanvasGroup::InteractableAt(inner.gameObject())) << "a disabled group has no say";
    EXPECT_FLOAT_EQ(engine::CanvasGroup::AlphaOf(inner.gameObject()), 0.4f);
}

TEST_F(CanvasTest, ARowLinesUpItsShownChildrenCentredAtEachLayout) {
    engine::RectTransform& row = Element("Row", {0, 0}, {400, 60});
    row.gameObject().AddComponent<engine::HorizontalLayoutGroup>().spacing = 10;
    // Otherwise the row's own image would take the taps that fall between its children.
    row.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
    Element("A", {0, 0}, {60, 60}, &row.gameObject());
    Element("Hidden", {0, 0}, {60, 60}, &row.gameObject()).gameObject().SetActive(false);
    Element("B", {0, 0}, {40, 40}, &row.gameObject());
    Element("C", {0, 0}, {60, 60}, &row.gameObject());
    canvas->Layout();
    // 60 + 10 + 40 + 10 + 60 = 180 wide, centred on x 360.
    EXPECT_EQ(HitAt(271, 640), "A");
    EXPECT_EQ(HitAt(350, 640), "B");
    EXPECT_EQ(HitAt(449, 640), "C");
    EXPECT_EQ(HitAt(385, 640), "none") << "the spacing";
    world.Find("B")->SetActive(false);
    // 60 + 10 + 60 = 130 wide: A from 295, C from 365.
    EXPECT_EQ(HitAt(290, 640), "none") << "the row closes up at the next layout";
    EXPECT_EQ(HitAt(300, 640), "A");
    // This point was on B before; now it falls in the gap between A, which ends at 355, and C,
    // which starts at 365.
    EXPECT_EQ(HitAt(360, 640), "none");
    EXPECT_EQ(HitAt(370, 640), "C");
}

TEST_F(CanvasTest, TheCanvasOfTheHighestOrderIsAskedFirst) {
    Element("Low", {0, 0}, {100, 100});
    engine::GameObject& otherObject = world.CreateGameObject("Other");
    otherObject.AddComponent<engine::RectTransform>();
    auto& other = otherObject.AddComponent<engine::Canvas>();
    Element("High", {0, 0}, {100, 100}, &otherObject);
    auto hit = [&] {
        engine::GameObject* found = engine::Canvas::RaycastAll(world, {360, 640});
        return found ? found->name : "none";
    };
    EXPECT_EQ(hit(), "High") << "equal orders: the later canvas lies above";
    canvas->sortingOrder = 1;
    EXPECT_EQ(hit(), "Low");
    other.SetEnabled(false);
    // Back to equal orders, where the other canvas won before, so Low can win only because that
    // canvas is disabled.
    canvas->sortingOrder = 0;
    EXPECT_EQ(hit(), "Low") << "a disabled canvas takes nothing";
}

TEST_F(CanvasTest, AmongEqualOrdersThePlaceInTheTreeDecidesNotTheOrderOfEnabling) {
    Element("First", {0, 0}, {100, 100});
    engine::GameObject& holder = world.CreateGameObject("Holder");
    // Nested under a holder, so the two canvases are not siblings; their order has to come from
    // the place of their roots in the tree.
    engine::GameObject& secondObject = world.CreateGameObject("Second", &holder.transform());
    secondObject.AddComponent<engine::RectTransform>();
    auto& second = secondObject.AddComponent<engine::Canvas>();
    Element("Second's", {0, 0}, {100, 100}, &secondObject);
    auto hit = [&] {
        engine::GameObject* found = engine::Canvas::RaycastAll(world, {360, 640});
        return found ? found->name : "none";
    };
    EXPECT_EQ(hit(), "Second's");
    // Enabled again, the first canvas is still the earlier one in the tree.
    canvas->SetEnabled(false);
    // If the order of enabling decided, the first canvas would now count as the latest and win.
    canvas->SetEnabled(true);
    EXPECT_EQ(hit(), "Second's");
    canvasObject.transform().SetSiblingIndex(1);
    EXPECT_EQ(hit(), "First") << "moved after the second canvas's root";
    canvasObject.transform().SetSiblingIndex(0);
    EXPECT_EQ(hit(), "Second's");
    second.SetEnabled(false);
    EXPECT_EQ(hit(), "First");
    // The second canvas is still disabled, so once this one is gone nothing is left to hit.
    world.DestroyImmediate(canvasObject);
    EXPECT_EQ(hit(), "none") << "a destroyed canvas takes nothing";
}

} // namespace
