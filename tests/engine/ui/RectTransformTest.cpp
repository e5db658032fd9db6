/*
 * Checks RectTransform's layout arithmetic against a 400x200 panel: where a child lands, when its
 * version grows, how it keeps in step with its Transform and which points it covers. Tests write
 * plain fields, and a later read such as rect() or version() takes the changes in.
 */
#include "UiFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class RectTransformTest : public uitest::UiFixture {
protected:
    // A 400x200 panel at the screen's centre (360, 640).
    RectTransformTest() : panel(Element("Panel", {0, 0}, {400, 200})) {}
    engine::RectTransform& panel;
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 size, worldCenter;
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetPlaceTheRectangle) {
    // The panel covers x 160 to 560 and y 540 to 740. Size is the anchor span times the panel's
    // size, plus sizeDelta: stretched gives 400 - 20 = 380. The pivot lands on the anchor plus the
    // offset: the row starts at 160 + 5 = 165, so its centre is 165 + 200 = 365; the last case
    // hangs from 540 - 10 = 530, with its centre at 520.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {50, 40}, {370, 660}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {380, 180}, {360, 640}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {50, 50}, {535, 715}},
        {"row from the left edge", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {5, 0}, {0, 30}, {400, 30}, {365, 640}},
        {"below the bottom edge", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -10}, {60, 20}, {60, 20}, {360, 520}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& child = Element(c.name, {0, 0}, {0, 0}, &panel.gameObject());
        child.anchorMin = c.anchorMin;
        child.anchorMax = c.anchorMax;
        child.pivot = c.pivot;
        child.anchoredPosition = c.anchored;
        child.sizeDelta = c.sizeDelta;
        EXPECT_EQ(child.rect().size, c.size);
        // The rectangle is measured from the pivot: pivot (1, 1) with size 50 gives a minimum of
        // -50 on both axes.
        EXPECT_EQ(child.rect().min, -c.pivot * c.size);
        const Vector3 center = child.WorldCenter();
        EXPECT_NEAR(center.x, c.worldCenter.x, 1e-3f);
        EXPECT_NEAR(center.y, c.worldCenter.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, AChangeAnywhereAboveIsSeenAndTheVersionGrowsOnlyWithTheResult) {
    engine::RectTransform& fill = Element("Fill", {0, 0}, {0, 0}, &panel.gameObject());
    fill.Stretch();
    EXPECT_EQ(fill.rect().size, Vector2(400, 200));
    const uint64_t before = fill.version();
    EXPECT_EQ(fill.version(), before) << "reading lays nothing out again";
    fill.sizeDelta = Vector2(0);
    EXPECT_EQ(fill.version(), before) << "writing the same value is no change";

    panel.sizeDelta = Vector2(300, 100);
    EXPECT_EQ(fill.rect().size, Vector2(300, 100)) << "the parent's new size reaches the child";
    EXPECT_GT(fill.version(), before);

    // Doubling the 720x1280 screen doubles the canvas scale, and with it the centre (360, 640).
    canvas->SetScreenSize({1440, 2560});
    EXPECT_EQ(fill.rect().size, Vector2(300, 100)) << "canvas units do not change with the screen";
    EXPECT_NEAR(fill.WorldCenter().x, 720, 1e-3f);
    EXPECT_NEAR(fill.WorldCenter().y, 1280, 1e-3f);
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionFollowEachOther) {
    engine::RectTransform& item = Element("Item", {0, 0}, {20, 20}, &panel.gameObject());
    item.anchorMin = item.anchorMax = Vector2(0, 0);
    item.anchoredPosition = Vector2(30, 40);
    // Read for its layout, which writes the transform: the corner (-200, -100) plus (30, 40) is
    // (-170, -60).
    item.rect();
    EXPECT_EQ(item.transform().localPosition(), Vector3(-170, -60, 0)) << "anchor at the panel's corner";

    item.transform().SetLocalPosition(Vector3(0, 0, 0));
    item.rect();
    EXPECT_EQ(item.anchoredPosition, Vector2(200, 100)) << "a move of the transform is taken over";

    // The anchor is now (200, 100) from the panel's centre; adding the kept offset gives (400,
    // 200).
    item.anchorMin = item.anchorMax = Vector2(1, 1);
    item.rect();
    EXPECT_EQ(item.anchoredPosition, Vector2(200, 100)) << "new anchors keep the offset";
    EXPECT_EQ(item.transform().localPosition(), Vector3(400, 200, 0));
}

TEST_F(RectTransformTest, HitAreaTurnsAndScalesWithTheElement) {
    engine::RectTransform& bar = Element("Bar", {0, 0}, {200, 20});
    EXPECT_TRUE(bar.ContainsWorldPoint({450, 640}));
    EXPECT_FALSE(bar.ContainsWorldPoint({360, 700}));

    bar.transform().SetLocalEulerAngles(Vector3(0, 0, 90));
    EXPECT_FALSE(bar.ContainsWorldPoint({450, 640}));
    EXPECT_TRUE(bar.ContainsWorldPoint({360, 700}));

    // The turned bar covered y 540 to 740; at half scale it covers 590 to 690, so the second point
    // lies right on the edge and still counts as inside.
    bar.transform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
    EXPECT_FALSE(bar.ContainsWorldPoint({360, 700}));
    EXPECT_TRUE(bar.ContainsWorldPoint({360, 690}));

    bar.transform().SetLocalScale(Vector3(0, 0, 1));
    EXPECT_FALSE(bar.ContainsWorldPoint({360, 640})) << "a collapsed element covers nothing";
}

} // namespace
