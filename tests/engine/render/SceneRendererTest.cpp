/*
 * Builds small worlds by hand, has SceneRenderer::Build turn them into a DrawList, and checks the
 * batches, instances and log entries that result. The tests cover which meshes may share a batch,
 * how names are looked up in the render assets, and which of a model's coarser versions is chosen
 * by its size on screen. Build is given no camera, so a tagged one has to stand in the world
 * before it runs. Models and meshes are likewise found through the world, by the name a renderer
 * component holds.
 */
#include "engine/render/SceneRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::Material;
using engine::MeshRenderer;

/// The main camera, 10 units behind the origin and looking at it.
void AddMainCamera(engine::World& world) {
    auto& camera = world.CreateGameObject("Camera");
    camera.tag = engine::Camera::MainCameraTag;
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
}

/// Two cubes in front of the main camera, alike but for what `change` does to
/// the second, drawn into one frame: how many mesh batches they make.
std::size_t Batches(const std::function<void(MeshRenderer&, Material&)>& change) {
    // World, renderer and frame are made afresh on each call, so no batch or cached lookup carries
    // over from one case to the next.
    engine::World world;
    AddMainCamera(world);
    // One picture is shared by both cubes, while each cube gets a Material object of its own. A
    // result of 1 therefore shows that batching compares what materials contain, not which object
    // they are.
    const auto picture = std::make_shared<engine::Picture>(2, 2, engine::Color(1));
    MeshRenderer* cubes[2];
    for (int i = 0; i < 2; ++i) {
        auto& object = world.CreateGameObject("Cube");
        object.transform().SetPosition({i ? 1.5f : -1.5f, 0, 0});
        cubes[i] = &object.AddComponent<MeshRenderer>();
        cubes[i]->mesh = "Cube";
        cubes[i]->material = std::make_shared<Material>("Body");
        cubes[i]->material->mainTexture = picture;
    }
    // Runs after both cubes are set up alike and before Build, so the change is the sole
    // difference that can split the batch.
    change(*cubes[1], *cubes[1]->material);
    engine::SceneRenderer renderer;
    engine::DrawList frame;
    renderer.Build(world, frame);
    return frame.meshes.size();
}

TEST(SceneRenderer, MeshesShareABatchOnlyWithTheSameMeshTextureShadingAndBlending) {
    // Colour is the one material property here that may differ within a batch; the others listed
    // cost a second batch. The "another texture" case uses a new picture of the same size, so
    // equal dimensions are not enough to share.
    const struct {
        const char* second;
        std::function<void(MeshRenderer&, Material&)> change;
        std::size_t batches;
    } cases[] = {
        {"alike", [](MeshRenderer&, Material&) {}, 1},
        {"another colour", [](MeshRenderer&, Material& m) { m.color = engine::Color(0, 0, 1, 1); }, 1},
        {"another texture",
         [](MeshRenderer&, Material& m) { m.mainTexture = std::make_shared<engine::Picture>(2, 2); }, 2},
        {"no texture", [](MeshRenderer&, Material& m) { m.mainTexture = nullptr; }, 2},
        {"another mesh", [](MeshRenderer& r, Material&) { r.mesh = "Sphere"; }, 2},
        {"unlit", [](MeshRenderer&, Material& m) { m.lit = false; }, 2},
        {"blended", [](MeshRenderer&, Material& m) { m.transparent = true; }, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Batches(c.change), c.batches) << c.second;
}

TEST(SceneRenderer, ANameIsLookedUpAgainWhenItOrTheAssetsChangeAndAnUnknownOneIsLoggedOnce) {
    engine::World world;
    AddMainCamera(world);
    MeshRenderer* crates[2];
    for (int i = 0; i < 2; ++i) {
        auto& object = world.CreateGameObject("Crate");
        object.transform().SetPosition({i ? 1.5f : -1.5f, 0, 0});
        crates[i] = &object.AddComponent<MeshRenderer>();
        crates[i]->mesh = "WoodenCrate";
        crates[i]->material = std::make_shared<Material>("Wood");
    }
    // A missing picture is still drawn, in white, unlike a missing mesh. It does not disturb the
    // counts below, since those look at frame.meshes and expect 0 with the badge present.
    world.CreateGameObject("Badge").AddComponent<engine::SpriteRenderer>().sprite = "NoSuchBadge";
    // The same renderer and frame serve every build below, so a stale lookup or batches left over
    // from the previous frame would show up in the counts.
    engine::SceneRenderer renderer;
    engine::DrawList frame;
    const auto build = [&] {
        renderer.Build(world, frame);
        return frame.meshes.size();
    };

    EXPECT_EQ(build(), 0u);
    EXPECT_EQ(build(), 0u);
    // Both objects are called 'Crate' and name the same mesh, so they give the same text. Two
    // objects over two builds could log it four times; one entry is expected.
    const std::string unknownMesh = "'Crate' names the mesh 'WoodenCrate', which the render assets do not "
                                    "hold: nothing is drawn for it";
    EXPECT_EQ(world.log.Count(unknownMesh, engine::Log::Level::Warning), 1);
    EXPECT_EQ(world.log.Count("'Badge' names the picture 'NoSuchBadge', which "
                              "the render assets do not hold: "
                              "it is drawn plain white",
                              engine::Log::Level::Warning),
              1);

    // Added later (a reload), the mesh is drawn from the next frame on.
    engine::RenderAssets::Of(world).AddMesh("WoodenCrate",
                                            std::make_shared<engine::Mesh>(engine::shapes::Box({1, 1, 1})));
    // An assertion rather than an expectation, because the next line reads meshes[0].
    ASSERT_EQ(build(), 1u);
    EXPECT_EQ(frame.meshes[0].instances.size(), 2u);
    // Only the name is changed and the renderer is not told. One crate stays with 'WoodenCrate'
    // and the other moves to 'Sphere', which makes two batches.
    crates[1]->mesh = "Sphere";
    EXPECT_EQ(build(), 2u);
    EXPECT_EQ(world.log.Count(unknownMesh, engine::Log::Level::Warning), 1);
}

TEST(SceneRenderer, AModelSmallOnScreenDrawsItsPlainerParts) {
    // Two metres tall with a 60 degree field: a fifth of the screen's height at 8.7 m, a tenth at 17 m.
    auto doll = std::make_shared<engine::Model>();
    // A bone is a name, the index of its parent (-1 for none) and its offset from that parent, so
    // the head rests at 1 + 0.8 = 1.8.
    doll->bones = {{"Hip", -1, {0, 1, 0}}, {"Head", 0, {0, 0.8f, 0}}};
    const auto ball = engine::shapes::Shared(engine::shapes::Sphere, 0.3f, 10);
    // Parts pair a bone index with a mesh. The head carries two, the ball and a small sphere,
    // which is the detail dropped first.
    doll->parts = {{0, ball}, {1, ball}, {1, engine::shapes::Shared(engine::shapes::Sphere, 0.05f, 8)}};
    // Each level holds the share of the screen's height below which it applies, and its parts. At
    // 10 m the doll fills about 2 / (2 * 10 * tan 30) = 0.17, under 0.2 but not 0.1, so two parts
    // are drawn; at 35 m it fills about 0.05, so one is.
    doll->plainer = {{0.2f, {{0, ball}, {1, ball}}}, {0.1f, {{0, ball}}}};
    const struct {
        const char* what;
        float rendererDistance;
        /// Where the hip's body stands (a ragdoll's), or none.
        float hipDistance;
        std::size_t parts;
    } cases[] = {
        {"near", 5, 0, 3},
        {"a sixth of the screen", 10, 0, 2},
        {"a twentieth", 35, 0, 1},
        {"a far ragdoll whose bodies flew near", 35, 5, 3},
        {"a near ragdoll whose bodies flew far", 5, 35, 1},
    };
    for (const auto& c : cases) {
        engine::World world;
        AddMainCamera(world);
        engine::RenderAssets::Of(world).AddModel("Doll", doll);
        auto& object = world.CreateGameObject("Doll");
        // The camera stands at z = -10, so subtracting 10 turns a distance from it into a z.
        // Lowering the doll by 1 centres its two metres on the line of sight.
        object.transform().SetPosition({0, -1, c.rendererDistance - 10});
        object.AddComponent<engine::SkinnedMeshRenderer>().mesh = "Doll";
        // Zero stands for no body. With a hip body the size is judged from where that body is, not
        // from the renderer's object: 35 with the hip at 5 gives the full three parts.
        if (c.hipDistance > 0)
            world.CreateGameObject("Hip", &object.transform())
                .transform()
                .SetPosition({0, 0, c.hipDistance - 10});
        engine::SceneRenderer renderer;
        engine::DrawList frame;
        renderer.Build(world, frame);
        // Counts instances, not batches, because parts that use the same ball can share a batch.
        EXPECT_EQ(frame.InstanceCount(), c.parts) << c.what;
    }
}

TEST(SceneRenderer, AFarModelStandingAtRestIsDrawnAsItsFigure) {
    auto doll = std::make_shared<engine::Model>();
    doll->bones = {{"Hip", -1, {0, 1, 0}}, {"Head", 0, {0, 0.8f, 0}}};
    const auto ball = engine::shapes::Shared(engine::shapes::Sphere, 0.3f, 10);
    // A mesh found nowhere else in the doll, so finding it in the frame proves that the figure was
    // chosen.
    const auto figure = engine::shapes::Shared(engine::shapes::Sphere, 0.5f, 4);
    doll->parts = {{0, ball}, {1, ball}};
    // The last level is marked true as a figure: one mesh standing for the whole doll, which
    // cannot show a moved or turned head. It is used below 0.05, and only while the doll is at
    // rest; otherwise jointed parts are drawn.
    doll->plainer = {{0.1f, {{0, ball}}}, {0.05f, {{0, figure}}, true}};
    const engine::Quaternion turned = glm::angleAxis(glm::radians(20.0f), engine::Vector3(1, 0, 0));
    const struct {
        const char* what;
        /// Done to the head's body (a ragdoll's), or to the pose of a doll without bodies.
        std::function<void(engine::GameObject& head)> moveHead;
        std::function<void(engine::SkinnedMeshRenderer&)> pose;
        bool drawnAsFigure;
    } cases[] = {
        {"standing at rest", nullptr, nullptr, true},
        {"its head's body a hand's width aside",
         [](engine::GameObject& head) {
             // The rest offset is {0, 0.8, 0}, so this is 0.1 sideways with no turn: position
             // alone is enough to rule out the figure.
             head.transform().SetLocalPosition({0.1f, 0.8f, 0});
         },
         nullptr, false},
        {"its head's body turned",
         [&](engine::GameObject& head) { head.transform().SetLocalRotation(turned); }, nullptr, false},
        {"posed, the head turned", nullptr,
         [&](engine::SkinnedMeshRenderer& renderer) {
             renderer.pose = {{"Head", turned, {0, 0, 0}}};
         },
         false},
    };
    for (const auto& c : cases) {
        engine::World world;
        AddMainCamera(world);
        engine::RenderAssets::Of(world).AddModel("Doll", doll);
        // Some 60 m away: a thirtieth of the screen's height.
        auto& object = world.CreateGameObject("Doll");
        object.transform().SetPosition({0, -1, 50});
        auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
        renderer.mesh = "Doll";
        // Posed dolls get no bodies. The others get Hip and Head objects named and nested like the
        // bones, at the bones' own offsets, so that without moveHead they match the rest pose
        // exactly.
        if (c.pose) {
            c.pose(renderer);
        } else {
            auto& hip = world.CreateGameObject("Hip", &object.transform());
            hip.transform().SetLocalPosition({0, 1, 0});
            auto& head = world.CreateGameObject("Head", &hip.transform());
            head.transform().SetLocalPosition({0, 0.8f, 0});
            if (c.moveHead) c.moveHead(head);
        }
        engine::SceneRenderer scene;
        engine::DrawList frame;
        scene.Build(world, frame);
        // One batch is expected either way, since the other parts all use the ball; the batch's
        // mesh then tells which version was drawn.
        ASSERT_EQ(frame.meshes.size(), 1u) << c.what;
        EXPECT_EQ(frame.meshes[0].mesh == figure, c.drawnAsFigure) << c.what;
    }
}

} // namespace
