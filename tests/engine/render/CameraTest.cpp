/*
 * Checks camera projection, the choice of the main camera, the registry of cameras and renderers,
 * and colour overrides, all without a window. A camera takes its size from the Screen of its
 * world, so the tests write the Screen's fields and expect the next query to follow. The registry
 * follows components as they are enabled, disabled or destroyed and as their objects are switched
 * on and off, and the lookups are repeated after each such step.
 */
#include "engine/render/Camera.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct CameraFixture : ::testing::Test {
    // Members are built in the order they are declared, and each one needs those above it, so the
    // world must stay first.
    World world;
    GameObject& object = world.CreateGameObject("Camera");
    Camera& camera = AddMainCamera(object);

    static Camera& AddMainCamera(GameObject& holder) {
        holder.tag = Camera::MainCameraTag;
        return holder.AddComponent<Camera>();
    }
};

TEST_F(CameraFixture, HeadlessScreenIsPortraitAndGivesTheAspect) {
    EXPECT_EQ(camera.pixelWidth(), 720);
    EXPECT_EQ(camera.pixelHeight(), 1280);
    EXPECT_FLOAT_EQ(camera.aspect(), 720.0f / 1280.0f);
    Screen::Of(world).width = 1280;
    Screen::Of(world).height = 720;
    EXPECT_FLOAT_EQ(camera.aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraFixture, WorldToScreenFollowsTheCameraPoseAndField) {
    // A camera at (1, 2, -10) turned 90 degrees to the right looks along +x.
    object.transform().SetPosition({1, 2, -10});
    object.transform().SetRotation(math::Euler({0, 90, 0}));
    // The point lies ten units straight ahead, so it lands in the middle of 720 x 1280. The z
    // result is the distance in world units, not a depth from 0 to 1.
    const Vector3 ahead = camera.WorldToScreenPoint({11, 2, -10});
    EXPECT_NEAR(ahead.x, 360, 1e-3);
    EXPECT_NEAR(ahead.y, 640, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    // At the top edge of a 60 degree field: tan(30) x distance above the axis.
    const float top = std::tan(glm::radians(30.0f)) * 10;
    EXPECT_NEAR(camera.WorldToScreenPoint({11, 2 + top, -10}).y, 1280, 1e-2);
    // Looking along +x, world -z is on the camera's right.
    EXPECT_GT(camera.WorldToScreenPoint({11, 2, -11}).x, 360);
    // Half the view's width is half its height times the aspect: 5.77 * 0.5625 is about 3.25. It
    // is subtracted from z because -z is to the right here.
    const float right = top * camera.aspect();
    EXPECT_NEAR(camera.WorldToViewportPoint({11, 2, -10 - right}).x, 1, 1e-4);
}

TEST_F(CameraFixture, AFitAspectKeepsTheWidthOfTheViewOnNarrowerScreensOnly) {
    camera.fieldOfView = 50;
    camera.fitAspect = 9.0f / 16;
    // A point on the right edge at 9:16 stays on the right edge of a taller phone; a wider screen keeps
    // the vertical field and so sees more to the sides.
    const float halfWidth = std::tan(glm::radians(25.0f)) * 9 / 16 * 10;
    // A field of 0 marks the rows where the angle only has to exceed 50 degrees. On 1280x720 the
    // view is wider than 9:16 by 256/81, so the point moves in from the edge to 0.5 + 0.5 * 81 /
    // 256, about 0.658.
    const struct {
        int width, height;
        float edgeX;
        float field;
    } screens[] = {
        {720, 1280, 1, 50}, {720, 1560, 1, 0}, {720, 1620, 1, 0}, {1280, 720, 0.5f + 0.5f * 81 / 256, 50}};
    for (const auto& screen : screens) {
        Screen::Of(world).width = screen.width;
        Screen::Of(world).height = screen.height;
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        EXPECT_NEAR(camera.WorldToViewportPoint({halfWidth, 0, 10}).x, screen.edgeX, 1e-4);
        if (screen.field > 0)
            EXPECT_FLOAT_EQ(camera.verticalFieldOfView(), screen.field);
        else
            EXPECT_GT(camera.verticalFieldOfView(), 50);
    }
}

TEST_F(CameraFixture, ScreenAndViewportConvertBothWays) {
    // Each axis is divided by the screen size: 180 / 720 = 0.25 and 960 / 1280 = 0.75. The
    // distance in z passes through unchanged.
    const Vector3 viewport = camera.ScreenToViewportPoint({180, 960, 3});
    EXPECT_FLOAT_EQ(viewport.x, 0.25f);
    EXPECT_FLOAT_EQ(viewport.y, 0.75f);
    EXPECT_FLOAT_EQ(viewport.z, 3);
    const Vector3 back = camera.ViewportToScreenPoint(viewport);
    EXPECT_FLOAT_EQ(back.x, 180);
    EXPECT_FLOAT_EQ(back.y, 960);
}

TEST_F(CameraFixture, MainCameraIsTheFirstEnabledTaggedCamera) {
    GameObject& other = world.CreateGameObject("Other");
    Camera& untagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &camera);
    camera.SetEnabled(false);
    // An enabled camera without the tag doesn't stand in for the main one.
    EXPECT_EQ(Camera::main(world), nullptr);
    other.tag = Camera::MainCameraTag;
    // The tag counts as it is at the time of the lookup, even when it is set after the component
    // was added.
    EXPECT_EQ(Camera::main(world), &untagged);
    world.DestroyImmediate(other);
    camera.SetEnabled(true);
    EXPECT_EQ(Camera::main(world), &camera);
    EXPECT_EQ(RenderRegistry::Of(world).cameras().size(), 1u);
}

TEST(RenderRegistry, ListsEnabledRenderersOnActiveObjects) {
    World world;
    GameObject& body = world.CreateGameObject("Body");
    MeshRenderer& mesh = body.AddComponent<MeshRenderer>();
    // The reference is taken once and checked after every change below, so renderers() must return
    // the live list and not a copy.
    const auto& listed = RenderRegistry::Of(world).renderers();
    ASSERT_EQ(listed.size(), 1u);
    body.SetActive(false);
    EXPECT_TRUE(listed.empty());
    // The component itself is still enabled here; the inactive object is enough to hide it.
    EXPECT_FALSE(mesh.isVisible());
    body.SetActive(true);
    mesh.SetEnabled(false);
    EXPECT_TRUE(listed.empty());
    mesh.SetEnabled(true);
    ASSERT_EQ(listed.size(), 1u);
    world.DestroyImmediate(body);
    EXPECT_TRUE(listed.empty());
}

TEST(Renderer, ColourOverridesStayWithTheirRenderer) {
    World world;
    auto shared = std::make_shared<Material>("Body");
    shared->color = Color(0.2f, 0.4f, 0.6f, 1);
    MeshRenderer& a = world.CreateGameObject("a").AddComponent<MeshRenderer>();
    MeshRenderer& b = world.CreateGameObject("b").AddComponent<MeshRenderer>();
    a.material = b.material = shared;
    MaterialPropertyBlock block;
    // A renderer that was never given overrides hands back an empty block, which can be filled and
    // set again.
    a.GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetColor(MaterialPropertyBlock::ColorProperty, Color(1, 0, 0, 1));
    a.SetPropertyBlock(block);
    EXPECT_EQ(a.ResolvedColor(), Color(1, 0, 0, 1));
    // Both renderers point to the same material, so an override written into it would also show
    // here.
    EXPECT_EQ(b.ResolvedColor(), shared->color);
    EXPECT_EQ(shared->color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FALSE(b.HasPropertyBlock());
}

} // namespace
