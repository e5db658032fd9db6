/*
 * Draws whole worlds through the GL render system and checks the captured pictures, draw calls and
 * instance counts. SetUp repeats the base fixture's camera as a world object and hands the backend
 * to the render system. Tests then create or change components and call Frame for each picture
 * they need. With the camera where SetUp puts it, a unit at z = 0 is about 22 pixels.
 */
#include "GlFixture.h"

#include "engine/core/World.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using engine::Color;
using engine::Vector3;

namespace {

/// A world seen by a main camera at (0, 0, -10) looking along +z, drawn by the GL render system.
class SceneRenderTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // The window may be null after a failed base SetUp, and it is dereferenced below.
        if (HasFatalFailure()) return;
        auto& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.tag = engine::Camera::MainCameraTag;
        cameraObject.transform().SetPosition(Vector3(0, 0, -10));
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->fieldOfView = 40;
        camera->backgroundColor = Color(0, 0, 0, 1);
        // Moving the backend away leaves the fixture's own pointer null, so tests of this class
        // draw with Frame and must not call Render.
        renderer = &world.AddSystem<engine::GlRenderSystem>(*window, std::move(backend));
        renderer->RequestCapture();
    }

    engine::Picture Frame() {
        // The capture has to be requested before the world frame that draws it. The result is
        // dereferenced at once, so a frame that yields no capture must not get this far.
        renderer->RequestCapture();
        world.Frame();
        return *renderer->TakeCapture();
    }

    // The mesh is given by name and the material as a shared pointer, so several cubes can use one
    // material and a test can change it later through its own pointer.
    engine::MeshRenderer& Cube(const Vector3& position, const std::shared_ptr<engine::Material>& material) {
        auto& object = world.CreateGameObject("Cube");
        object.transform().SetPosition(position);
        auto& mesh = object.AddComponent<engine::MeshRenderer>();
        mesh.mesh = "Cube";
        mesh.material = material;
        return mesh;
    }

    static Color At(const engine::Picture& picture, int x, int y) { return picture.GetPixel(x, y); }

    engine::World world;
    engine::Camera* camera = nullptr;
    engine::GlRenderSystem* renderer = nullptr;
};

TEST_F(SceneRenderTest, RenderersSharingAMaterialShowTheirOwnColourInOneBatch) {
    auto material = std::make_shared<engine::Material>("Body");
    material->color = Color(1, 0, 0, 1);
    material->lit = false;
    auto& left = Cube({-1.5f, 0, 0}, material);
    auto& right = Cube({1.5f, 0, 0}, material);
    engine::MaterialPropertyBlock block;
    // The block changes the colour of this one renderer. The shared material has to stay red,
    // which is checked after the frame.
    block.SetColor("_Color", Color(0, 0, 1, 1));
    right.SetPropertyBlock(block);

    engine::Picture picture = Frame();
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);
    // The cubes stand 1.5 units from the middle, and 1.5 * 22 = 33 pixels.
    EXPECT_GT(At(picture, Width / 2 - 33, Height / 2).x, 0.9f);
    EXPECT_GT(At(picture, Width / 2 + 33, Height / 2).z, 0.9f);
    EXPECT_EQ(material->color, Color(1, 0, 0, 1));

    // A hidden object leaves the registry and the picture.
    right.gameObject().SetActive(false);
    // The two cubes are hidden in different ways, one by its object and one by its renderer.
    // Either way must take the cube out, so no draw call is left.
    left.SetEnabled(false);
    picture = Frame();
    EXPECT_EQ(renderer->lastStats().drawCalls, 0);
    EXPECT_LT(At(picture, Width / 2 + 33, Height / 2).z, 0.1f);
}

TEST_F(SceneRenderTest, RimStrengthOfTheSharedMaterialBrightensTheEdges) {
    auto material = std::make_shared<engine::Material>("Body");
    material->color = Color(0.2f, 0.2f, 0.6f, 1);
    auto& ball = world.CreateGameObject("Ball").AddComponent<engine::MeshRenderer>();
    ball.mesh = "Sphere";
    ball.material = material;
    ball.transform().SetLocalScale(Vector3(2));
    // Near the rim of the ball (22 pixels wide).
    const int edgeX = Width / 2 + 20;
    // Red is the channel compared because its base value of 0.2 leaves room to brighten as well as
    // to darken.
    const float rest = At(Frame(), edgeX, Height / 2).x;
    // The material is changed in place and nothing is assigned to the renderer again, so the next
    // frame has to pick up the new value by itself.
    material->SetFloat("_RimStrength", 60);
    const float glow = At(Frame(), edgeX, Height / 2).x;
    material->SetFloat("_RimStrength", -20);
    const float dip = At(Frame(), edgeX, Height / 2).x;
    EXPECT_GT(glow, rest + 0.1f);
    EXPECT_LT(dip, rest);
}

TEST_F(SceneRenderTest, SpritesTextAndParticlesDrawFromTheAtlas) {
    auto& assets = engine::RenderAssets::Of(world);
    assets.AddPicture("Green", engine::Picture(16, 16, Color(0, 1, 0, 1)));
    auto& sprite = world.CreateGameObject("Badge").AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "Green";
    sprite.size = {2, 2};
    sprite.transform().SetPosition(Vector3(-1.5f, 2, 0));
    auto& label = world.CreateGameObject("Label").AddComponent<engine::TextMesh>();
    label.text = "88";
    label.fontSize = 1.5f;
    label.transform().SetPosition(Vector3(0, -2, 0));
    // Seen from behind: the text must still read the right way, not vanish.
    label.transform().SetEulerAngles(Vector3(0, 180, 0));
    auto& burst = world.CreateGameObject("Burst").AddComponent<engine::ParticleSystem>();
    burst.startColor = Color(1, 0, 0, 1);
    burst.burstCount = 30;
    // Without gravity and at low speed the particles stay near their start, inside the quarter of
    // the picture that is searched for them later.
    burst.gravity = 0;
    burst.startSpeed = 0.5f;
    burst.startSize = 0.5f;
    burst.transform().SetPosition(Vector3(1.5f, 2, 0));

    engine::Picture picture = Frame();
    int green = 0, white = 0, red = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const Color c = At(picture, x, y);
            // Each count asks for high values in its own channels; the green and red ones also ask
            // for a low value in another, which keeps white text out of both.
            green += c.y > 0.9f && c.x < 0.1f;
            white += c.x > 0.9f && c.y > 0.9f && c.z > 0.9f;
            red += c.x > 0.5f && c.y < 0.1f;
        }
    EXPECT_GT(green, 100);
    EXPECT_GT(white, 30);
    // The burst has not been played yet, so it must add nothing red.
    EXPECT_EQ(red, 0);
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);

    burst.Play();
    picture = Frame();
    red = 0;
    // The burst starts at (1.5, 2), which is near pixel (78, 36), so only the upper right quarter
    // is searched.
    for (int y = 0; y < Height / 2; ++y)
        for (int x = Width / 2; x < Width; ++x)
            red += At(picture, x, y).x > 0.5f && At(picture, x, y).y < 0.1f;
    EXPECT_GT(red, 20);
}

TEST_F(SceneRenderTest, AnOutlinedLabelDrawsItsRingAroundTheLettersInOnePass) {
    auto& label = world.CreateGameObject("Label").AddComponent<engine::TextMesh>();
    label.text = "88";
    label.fontSize = 2;
    label.outlineColor = Color(1, 0, 0, 1);
    // Red pixels (the ring), white ones (the letters), and the farthest red pixel from any white one.
    struct Count {
        int red = 0, white = 0;
        float farthest = 0;
    };
    // Sets the outline width, draws a frame and sorts its pixels. Blends between letter and ring,
    // such as a pink with green at 0.5, fall between the two thresholds and count as neither.
    const auto draw = [&](float width) {
        label.outlineWidth = width;
        const engine::Picture picture = Frame();
        Count count;
        std::vector<std::pair<int, int>> whites, reds;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const Color c = At(picture, x, y);
                if (c.x > 0.9f && c.y > 0.9f) whites.emplace_back(x, y);
                if (c.x > 0.5f && c.y < 0.2f) reds.emplace_back(x, y);
            }
        count.white = static_cast<int>(whites.size());
        count.red = static_cast<int>(reds.size());
        for (const auto& [rx, ry] : reds) {
            // If no white pixel is found, this huge start value survives into the result and makes
            // the upper limits on the distance fail instead of passing by accident.
            float nearest = 1e9f;
            for (const auto& [wx, wy] : whites)
                nearest =
                    std::min(nearest, std::hypot(static_cast<float>(rx - wx), static_cast<float>(ry - wy)));
            count.farthest = std::max(count.farthest, nearest);
        }
        return count;
    };
    // The three draws run from left to right, so the widest outline is the last one drawn.
    const Count none = draw(0), thin = draw(0.03f), wide = draw(0.08f);
    EXPECT_EQ(none.red, 0);
    EXPECT_GT(none.white, 100);
    // The letters are the same whatever their outline; the ring grows with its width and keeps to the
    // letters: no farther than its width (in pixels of an em, fontSize units on screen) and a pixel of
    // smoothing.
    EXPECT_NEAR(thin.white, none.white, none.white / 10);
    EXPECT_NEAR(wide.white, none.white, none.white / 10);
    EXPECT_GT(thin.red, 40);
    EXPECT_GT(wide.red, thin.red * 2);
    // The picture's height covers 2 * 10 * tan(20 degrees) = 7.28 units, so a unit is about 22
    // pixels and an em at font size 2 about 44. The wide ring of 0.08 em is then 3.5 pixels: it
    // may reach 5.5 and must reach more than 2.1.
    const float em = static_cast<float>(Height) * label.fontSize / (2 * 10 * std::tan(glm::radians(20.0f)));
    EXPECT_LT(thin.farthest, 0.03f * em + 2);
    EXPECT_LT(wide.farthest, 0.08f * em + 2);
    EXPECT_GT(wide.farthest, 0.08f * em * 0.6f);
    // These statistics belong to the widest outline, so the letters and their ring together took
    // one call.
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);
}

TEST_F(SceneRenderTest, PathLineIsARibbonWithItsWidthAndScrollingTexture) {
    auto stripes = std::make_shared<engine::Picture>(2, 1);
    stripes->SetPixel(0, 0, Color(1, 1, 1, 1));
    stripes->SetPixel(1, 0, Color(0, 0, 1, 1));
    stripes->repeat = true;
    auto material = std::make_shared<engine::Material>("Path");
    material->mainTexture = stripes;
    material->lit = false;
    // Looking down at the ground from above.
    camera->transform().SetPosition(Vector3(0, 10, 0));
    // A pitch of 90 turns the view straight down and leaves +z pointing up in the picture, so the
    // line runs vertically through the middle.
    camera->transform().SetEulerAngles(Vector3(90, 0, 0));
    auto& line = world.CreateGameObject("Path").AddComponent<engine::LineRenderer>();
    line.material = material;
    line.width = 1;
    line.SetPositions({{0, 0, -3}, {0, 0, 0}, {0, 0, 3}});

    // Both stripes have full blue, so this tells ribbon from background wherever the texture
    // stands. Red is what tells the white stripe from the blue one.
    const auto lit = [&](const engine::Picture& picture, int x, int y) { return At(picture, x, y).z > 0.9f; };
    engine::Picture picture = Frame();
    const int cx = Width / 2, cy = Height / 2;
    // Half a unit each side is lit, a unit and a half is not (about 9 pixels per unit here).
    EXPECT_TRUE(lit(picture, cx + 2, cy));
    EXPECT_FALSE(lit(picture, cx + 14, cy));
    const float before = At(picture, cx, cy).x;
    // Half the width of a picture of two texels is one stripe, so the middle pixel must change
    // from white to blue or back.
    material->SetMainTextureOffset({0.5f, 0});
    picture = Frame();
    EXPECT_NE(At(picture, cx, cy).x > 0.5f, before > 0.5f);
}

} // namespace

TEST_F(SceneRenderTest, WhatTheCameraCannotShowIsLeftOutOfTheFrame) {
    // The view is 4.1 wide and 7.3 high at z = 0; the fog swallows everything past 40 from the camera.
    camera->fogStart = 30;
    camera->fogEnd = 40;
    auto material = std::make_shared<engine::Material>("Body");
    struct Case {
        const char* what;
        Vector3 position;
        float scale;
        bool drawn;
    };
    // The camera is at z = -10, so z = 25 is 35 away and still short of the fog's end at 40, while
    // z = 32 is 42 away. At x = 3 the centre lies outside the half width of about 2, and only the
    // scale of 3 brings the bounds into view.
    for (const Case& c :
         {Case{"in front", {0, 0, 0}, 1, true}, Case{"behind the camera", {0, 0, -15}, 1, false},
          Case{"beside the view", {6, 0, 0}, 1, false},
          Case{"centre beside the view, bounds reaching in", {3, 0, 0}, 3, true},
          Case{"in the fog", {0, 0, 25}, 1, true}, Case{"past the fog", {0, 0, 32}, 1, false}}) {
        auto& cube = Cube(c.position, material);
        cube.transform().SetLocalScale(Vector3(c.scale));
        // The picture is not used, since a cube that was left out and one drawn off the screen
        // look the same in it. The number of instances in the frame tells them apart.
        Frame();
        EXPECT_EQ(renderer->lastFrame().InstanceCount(), c.drawn ? 1u : 0u) << c.what;
        // Takes the cube out before the next case, so that the count of the next frame covers the
        // new cube alone.
        cube.gameObject().SetActive(false);
    }
}
