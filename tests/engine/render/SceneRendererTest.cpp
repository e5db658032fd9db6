#include "engine/render/SceneRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::Material;
using engine::MeshRenderer;

/// Two cubes in front of the main camera, alike but for what `change` does to the second, drawn into
/// one frame: how many mesh batches they make.
std::size_t Batches(const std::function<void(MeshRenderer&, Material&)>& change) {
    engine::World world;
    auto& camera = world.CreateGameObject("Camera");
    camera.tag = engine::Camera::MainCameraTag;
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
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
    change(*cubes[1], *cubes[1]->material);
    engine::SceneRenderer renderer;
    engine::DrawList frame;
    renderer.Build(world, frame);
    return frame.meshes.size();
}

TEST(SceneRenderer, MeshesShareABatchOnlyWithTheSameMeshTextureShadingAndBlending) {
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

} // namespace
