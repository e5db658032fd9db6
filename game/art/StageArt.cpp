/*
 * Builds the stage's meshes from simple shapes and lays out the scenery that uses them. The mesh
 * helpers append boxes, cylinders and spheres, moved by At and given vertex colours, and
 * AddStageArt registers the results by name. BuildEnvironment places objects that refer to those
 * names under one root, so a name must match in both. DressPathMaterial stands apart: it gives a
 * material the texture from PathTexture.
 */
#include "game/art/StageArt.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shapes.h"
#include "game/art/Palette.h"
#include "game/art/SpriteArt.h"

#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace game {

namespace {

using engine::Color;
using engine::Matrix4;
using engine::Mesh;
using engine::Vector3;
namespace shapes = engine::shapes;

// The scale acts first, about the shape's own origin, and the translation after it, so the
// position is not scaled.
Matrix4 At(const Vector3& position, const Vector3& scale = Vector3(1)) {
    return glm::scale(glm::translate(Matrix4(1), position), scale);
}

std::shared_ptr<Mesh> Obstacle() {
    // Red and white bands on a unit cube standing on y 0, with a dark cap.
    auto mesh = std::make_shared<Mesh>();
    const int bands = 4;
    for (int i = 0; i < bands; ++i) {
        const float h = 1.0f / bands;
        // Box centres sit half a band up: with h 0.25 they are 0.125, 0.375, 0.625 and 0.875,
        // filling y 0 to 1.
        mesh->Append(shapes::Box({1, h, 1}), At({0, h * (static_cast<float>(i) + 0.5f), 0}),
                     i % 2 == 0 ? palette::ObstacleRed : palette::ObstacleWhite);
    }
    mesh->Append(shapes::Box({1.04f, 0.04f, 1.04f}), At({0, 1.0f, 0}), palette::ObstacleCap);
    return mesh;
}

/// A round pad on the road with `item` floating over it.
std::shared_ptr<Mesh> Pickup(const Color& color, const Mesh& item) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(shapes::Cylinder(0.75f, 0.08f, 20), At({0, 0.04f, 0}),
                 Color(Vector3(color) * 0.8f, color.w));
    // The inner disc's top is at 0.11 and the outer's at 0.08, which keeps the two faces from
    // sharing a depth.
    mesh->Append(shapes::Cylinder(0.6f, 0.1f, 20), At({0, 0.06f, 0}), glm::mix(color, palette::White, 0.35f));
    mesh->Append(item, At({0, 0.9f, 0}), color);
    return mesh;
}

Mesh Figure() {
    Mesh mesh;
    mesh.Append(shapes::Capsule(0.2f, 0.6f, 10), At({0, -0.1f, 0}));
    mesh.Append(shapes::Sphere(0.2f, 10), At({0, 0.38f, 0}));
    return mesh;
}

Mesh Arrow() {
    Mesh mesh;
    mesh.Append(shapes::Box({0.22f, 0.45f, 0.22f}), At({0, -0.15f, 0}));
    // The head: a cone made as a cylinder closing to a point.
    Mesh head = shapes::Cylinder(0.32f, 0.35f, 4);
    // Pulls the upper ring onto the axis. The cylinder is centred on y 0, so y > 0 picks out its
    // top.
    for (Mesh::Vertex& v : head.vertices)
        if (v.position.y > 0) v.position = Vector3(0, v.position.y, 0);
    // The head's base lands at 0.25 - 0.175 = 0.075, exactly the shaft's top.
    mesh.Append(head, At({0, 0.25f, 0}));
    return mesh;
}

Mesh Gem() {
    Mesh gem = shapes::Sphere(0.35f, 6);
    for (Mesh::Vertex& v : gem.vertices)
        v.position.y *= 1.4f;
    return gem;
}

std::shared_ptr<Mesh> Tree() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(shapes::Cylinder(0.18f, 1.2f, 6), At({0, 0.6f, 0}), palette::Bark);
    mesh->Append(shapes::Sphere(0.9f, 7), At({0, 1.7f, 0}), palette::Leaves);
    mesh->Append(shapes::Sphere(0.6f, 7), At({0.3f, 2.3f, 0.1f}), palette::LeavesLit);
    return mesh;
}

std::shared_ptr<Mesh> Rock() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(shapes::Sphere(0.6f, 6), At({0, 0.2f, 0}, {1.3f, 0.7f, 1}), palette::Rock);
    return mesh;
}

std::shared_ptr<Mesh> Road() {
    // A long slab 10 wide along z, its top at y 0, with coloured kerbs.
    auto mesh = std::make_shared<Mesh>();
    // One unit long, so the z scale of the placed object is the road's length.
    mesh->Append(shapes::Box({10, 0.4f, 1}), At({0, -0.2f, 0}), palette::Road);
    for (const float side : {-1.0f, 1.0f})
        mesh->Append(shapes::Box({0.5f, 0.5f, 1}), At({side * 5.25f, -0.15f, 0}), palette::Kerb);
    return mesh;
}

std::shared_ptr<Mesh> FinishLine() {
    auto mesh = std::make_shared<Mesh>();
    for (int x = 0; x < 10; ++x)
        for (int z = 0; z < 2; ++z)
            mesh->Append(shapes::Box({1, 0.02f, 0.5f}),
                         At({-4.5f + static_cast<float>(x), 0.01f, z * 0.5f - 0.25f}),
                         (x + z) % 2 == 0 ? palette::FinishDark : palette::FinishLight);
    return mesh;
}

// Position comes from the matrix's fourth column and scale from the lengths of the first three, so
// a rotation or mirroring in it would be lost. The mesh name also names the object.
engine::MeshRenderer& Place(engine::Scene& scene, engine::GameObject& parent, const char* mesh,
                            const Matrix4& at) {
    engine::GameObject& object = scene.world().CreateGameObject(mesh, &parent.transform());
    object.transform().SetLocalPosition(Vector3(at[3]));
    object.transform().SetLocalScale(
        Vector3(glm::length(Vector3(at[0])), glm::length(Vector3(at[1])), glm::length(Vector3(at[2]))));
    engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    return renderer;
}

/// Sets the main camera's sky and haze once the main scene has started.
class Sky : public engine::Component {
public:
    void Start() override {
        if (engine::Camera* camera = engine::Camera::main(world())) {
            camera->backgroundColor = palette::Sky;
            camera->fogStart = 45;
            camera->fogEnd = 110;
        }
    }
};

} // namespace

void AddStageArt(engine::RenderAssets& assets) {
    assets.AddMesh("Obstacle", Obstacle());
    assets.AddMesh("PickupUnits", Pickup(palette::PickupUnits, Figure()));
    assets.AddMesh("PickupStrength", Pickup(palette::PickupStrength, Arrow()));
    assets.AddMesh("PickupBig", Pickup(palette::PickupBig, Gem()));
    assets.AddMesh("Tree", Tree());
    assets.AddMesh("Rock", Rock());
    assets.AddMesh("Road", Road());
    assets.AddMesh("FinishLine", FinishLine());
    auto ground = std::make_shared<Mesh>(shapes::Plane({600, 900}));
    for (Mesh::Vertex& v : ground->vertices)
        v.color = palette::Grass;
    assets.AddMesh("Ground", ground);
}

void BuildEnvironment(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Environment");
    root.AddComponent<Sky>();
    // The road slab's underside is at -0.03 - 0.4 = -0.43, just below this ground, so no gap shows
    // beneath the road.
    Place(scene, root, "Ground", At({0, -0.42f, -200}));
    // The road from behind the crowd's last slot to far beyond the last stage. Its top lies a little
    // under y 0, so the path line, drawn at the crowd's feet, never fights with it for depth.
    Place(scene, root, "Road", At({0, -0.03f, -180}, {1, 1, 440}));
    // The fixed seed repeats the same layout on each run. Objects share one sequence, so one extra
    // draw shifts those after it.
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    // 72 rows, from z 30 to -396, with one object on each side.
    for (float z = 30; z > -400; z -= 6) {
        for (const float side : {-1.0f, 1.0f}) {
            // Between 8 and 18 from the middle. A crown at full size reaches 0.9 * 1.5 = 1.35 from
            // its trunk, so it stays outside the kerb, which ends at 5.5.
            const float x = side * (8 + unit(random) * 10);
            const float size = 0.8f + unit(random) * 0.7f;
            Place(scene, root, unit(random) < 0.75f ? "Tree" : "Rock",
                  At({x, -0.02f, z + unit(random) * 4}, Vector3(size)));
        }
    }
}

void DressPathMaterial(engine::Material& material) {
    material.mainTexture = std::make_shared<engine::Picture>(PathTexture());
    material.color = palette::PathTint;
    // Unlit keeps the band's colours the same in any light; transparency lets the road show
    // through the texture's clear parts.
    material.lit = false;
    material.transparent = true;
}

} // namespace game
