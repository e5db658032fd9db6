#include "GlFixture.h"

#include "engine/core/World.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Vector2;

namespace {

/// Canvases over an empty world, authored for the window's own size (one canvas unit a pixel).
class CanvasRenderTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (HasFatalFailure()) return;
        renderer = &world.AddSystem<engine::GlRenderSystem>(*window, std::move(backend));
    }
    engine::GameObject& NewCanvas(int order) {
        engine::GameObject& object = world.CreateGameObject("Canvas");
        object.AddComponent<engine::RectTransform>();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.referenceResolution = Vector2(Width, Height);
        canvas.sortingOrder = order;
        return object;
    }
    template <typename T>
    T& Element(engine::GameObject& parent, const Vector2& position, const Vector2& size) {
        engine::GameObject& object = world.CreateGameObject("Element", &parent.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object.AddComponent<T>();
    }
    engine::Picture Frame() {
        renderer->RequestCapture();
        world.Frame();
        return *renderer->TakeCapture();
    }
    /// A pixel by canvas position (from the bottom-left).
    static Color At(const engine::Picture& picture, float x, float y) {
        return picture.GetPixel(static_cast<int>(x), Height - 1 - static_cast<int>(y));
    }

    engine::World world;
    engine::GlRenderSystem* renderer = nullptr;
};

TEST_F(CanvasRenderTest, ImagesTextGroupsAndCanvasOrderLayerAsTheyShould) {
    // A white frame of 8 pixels around a black middle, stretched with its border kept.
    engine::Picture frame(32, 32, Color(1));
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            frame.SetPixel(x, y, Color(0, 0, 0, 1));
    engine::RenderAssets::Of(world).AddPicture("Frame", frame, 8);

    // Made first, drawn last: a higher order lies over the other canvas.
    engine::GameObject& upper = NewCanvas(5);
    Element<engine::Image>(upper, {0, -50}, {20, 20}).color = Color(0, 0, 1, 1);
    engine::GameObject& lower = NewCanvas(0);
    auto& panel = Element<engine::Image>(lower, {0, 20}, {80, 60});
    panel.sprite = "Frame";
    panel.color = Color(0, 1, 0, 1);
    auto& faded = Element<engine::Image>(lower, {0, -50}, {60, 30});
    faded.color = Color(1, 0, 0, 1);
    faded.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& label = Element<engine::Text>(lower, {0, 20}, {80, 40});
    label.text = "88";
    label.fontSize = 30;

    const engine::Picture picture = Frame();
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);
    // The panel spans x 5..85, y 70..130: its border keeps 8 pixels, its middle stretches.
    EXPECT_GT(At(picture, 7, 100).y, 0.9f);
    EXPECT_LT(At(picture, 7, 100).x, 0.1f);
    EXPECT_LT(At(picture, 20, 100).y, 0.1f);
    const Color background = At(picture, 2, 2);
    EXPECT_EQ(At(picture, 2, 100), background) << "outside the panel";
    int white = 0;
    for (int y = 88; y < 112; ++y)
        for (int x = 25; x < 65; ++x)
            white += At(picture, x, y).x > 0.9f && At(picture, x, y).y > 0.9f;
    EXPECT_GT(white, 20) << "the label over the panel";
    EXPECT_NEAR(At(picture, 25, 30).x, (1 + background.x) / 2, 0.03f) << "half faded by its group";
    EXPECT_GT(At(picture, 45, 30).z, 0.9f) << "the upper canvas over it";

    // A hidden group takes its elements with it.
    faded.gameObject().GetComponent<engine::CanvasGroup>()->alpha = 0;
    EXPECT_EQ(At(Frame(), 25, 30), background);
}

} // namespace
