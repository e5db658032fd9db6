#include "game/art/CharacterArt.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Shapes.h"
#include "game/art/Palette.h"

#include <glm/gtc/matrix_transform.hpp>

namespace game {

namespace {

using engine::Matrix4;
using engine::Mesh;
using engine::Model;
using engine::Vector3;
namespace shapes = engine::shapes;
using palette::Body;
using palette::BodyUnder;
using palette::EnemyOutfit;

std::shared_ptr<Mesh> Shared(Mesh mesh) {
    return std::make_shared<Mesh>(std::move(mesh));
}

Matrix4 At(const Vector3& position) {
    return glm::translate(Matrix4(1), position);
}

/// A capsule lying along x (the enemy's spread arms).
std::shared_ptr<Mesh> SideCapsule(float radius, float length) {
    Mesh mesh;
    mesh.Append(shapes::Capsule(radius, length, 8),
                glm::rotate(Matrix4(1), glm::radians(90.0f), Vector3(0, 0, 1)));
    return Shared(std::move(mesh));
}

/// A dark horned helmet over the top of a head of `radius` (the eyes stay free below its rim).
void HornedHelmet(Model& model, int head, float radius, float lift) {
    Mesh cap;
    cap.Append(shapes::Sphere(radius * 1.1f, 12),
               glm::scale(At({0, lift + radius * 0.55f, -radius * 0.08f}), Vector3(1, 0.62f, 1)));
    model.parts.push_back({head, Shared(std::move(cap)), Matrix4(1), false, EnemyOutfit});
    auto horn = Shared(shapes::Capsule(radius * 0.16f, radius * 1.1f, 6));
    for (const float side : {-1.0f, 1.0f}) {
        const Matrix4 at = glm::rotate(At({side * radius * 0.78f, lift + radius * 0.95f, 0}),
                                       glm::radians(side * -40.0f), Vector3(0, 0, 1));
        model.parts.push_back({head, horn, at, false, palette::Horn});
    }
}

/// Eyes (and brows) on a head of `radius`, looking along +z.
void Face(Model& model, int head, float radius, bool angry) {
    auto eye = Shared(shapes::Sphere(radius * 0.24f, 8));
    auto pupil = Shared(shapes::Sphere(radius * 0.13f, 6));
    auto brow = Shared(shapes::Box({radius * 0.45f, radius * 0.1f, radius * 0.1f}));
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 at(side * radius * 0.36f, radius * 0.12f, radius * 0.8f);
        model.parts.push_back({head, eye, At(at), false, palette::EyeWhite});
        model.parts.push_back(
            {head, pupil, At(at + Vector3(0, -0.01f, radius * 0.16f)), false, palette::EyeDark});
        if (angry) {
            const Matrix4 tilt = glm::rotate(At(at + Vector3(0, radius * 0.32f, radius * 0.08f)),
                                             glm::radians(side * 25.0f), Vector3(0, 0, 1));
            model.parts.push_back({head, brow, tilt, false, palette::EyeDark});
        }
    }
}

/// The player unit: bones at rest with the arms hanging, a bean body and a big head.
Model Player() {
    Model model;
    model.bones = {{"Hip", -1, {0, 0.9f, 0}},          {"Chest", 0, {0, 0.12f, 0}},
                   {"Head", 1, {0, 0.62f, 0}},         {"UpperArmL", 1, {-0.3f, 0.42f, 0}},
                   {"UpperArmR", 1, {0.3f, 0.42f, 0}}, {"HandL", 3, {0, -0.26f, 0}},
                   {"HandR", 4, {0, -0.26f, 0}},       {"ThighL", 0, {-0.13f, -0.08f, 0}},
                   {"ThighR", 0, {0.13f, -0.08f, 0}},  {"ShinL", 7, {0, -0.4f, 0}},
                   {"ShinR", 8, {0, -0.4f, 0}}};
    auto hip = Shared(shapes::Capsule(0.24f, 0.48f, 10));
    auto chest = Shared(shapes::Capsule(0.28f, 0.74f, 10));
    auto head = Shared(shapes::Sphere(0.3f, 12));
    auto upper = Shared(shapes::Capsule(0.09f, 0.32f, 8));
    auto lower = Shared(shapes::Capsule(0.085f, 0.3f, 8));
    auto thigh = Shared(shapes::Capsule(0.11f, 0.44f, 8));
    auto shin = Shared(shapes::Capsule(0.1f, 0.5f, 8));
    model.parts = {
        {0, hip, At({0, 0.04f, 0}), true, BodyUnder},      {1, chest, At({0, 0.24f, 0}), true, Body},
        {2, head, At({0, 0.12f, 0}), true, Body},          {3, upper, At({0, -0.12f, 0}), true, Body},
        {4, upper, At({0, -0.12f, 0}), true, Body},        {5, lower, At({0, -0.1f, 0}), true, Body},
        {6, lower, At({0, -0.1f, 0}), true, Body},         {7, thigh, At({0, -0.18f, 0}), true, BodyUnder},
        {8, thigh, At({0, -0.18f, 0}), true, BodyUnder},   {9, shin, At({0, -0.2f, 0.02f}), true, BodyUnder},
        {10, shin, At({0, -0.2f, 0.02f}), true, BodyUnder}};
    Face(model, 2, 0.3f, false);
    return model;
}

/// The enemy: the ragdoll's bodies, each part centred on its body (rest placements as the bodies stand).
Model Enemy() {
    Model model;
    model.bones = {{"Hip", -1, {0, 1.0f, 0}},          {"Chest", 0, {0, 0.35f, 0}},
                   {"Head", 1, {0, 0.35f, 0}},         {"UpperArmL", 1, {-0.32f, 0.1f, 0}},
                   {"UpperArmR", 1, {0.32f, 0.1f, 0}}, {"HandL", 3, {-0.28f, 0, 0}},
                   {"HandR", 4, {0.28f, 0, 0}},        {"ThighL", 0, {-0.1f, -0.32f, 0}},
                   {"ThighR", 0, {0.1f, -0.32f, 0}},   {"ShinL", 7, {0, -0.42f, 0}},
                   {"ShinR", 8, {0, -0.42f, 0}}};
    auto hip = Shared(shapes::Capsule(0.2f, 0.46f, 10));
    auto chest = Shared(shapes::Capsule(0.25f, 0.62f, 10));
    auto head = Shared(shapes::Sphere(0.24f, 10));
    auto upper = SideCapsule(0.08f, 0.34f);
    auto hand = SideCapsule(0.075f, 0.32f);
    auto thigh = Shared(shapes::Capsule(0.095f, 0.48f, 8));
    auto shin = Shared(shapes::Capsule(0.085f, 0.5f, 8));
    // Dark trousers and boots, a helmet with horns: the strength colour shows on the chest, arms and face.
    model.parts = {{0, hip, Matrix4(1), false, EnemyOutfit},   {1, chest, At({0, 0.02f, 0}), true, Body},
                   {2, head, At({0, 0.04f, 0}), true, Body},   {3, upper, Matrix4(1), true, Body},
                   {4, upper, Matrix4(1), true, Body},         {5, hand, Matrix4(1), true, Body},
                   {6, hand, Matrix4(1), true, Body},          {7, thigh, Matrix4(1), false, EnemyOutfit},
                   {8, thigh, Matrix4(1), false, EnemyOutfit}, {9, shin, Matrix4(1), false, EnemyOutfit},
                   {10, shin, Matrix4(1), false, EnemyOutfit}};
    Face(model, 2, 0.24f, true);
    HornedHelmet(model, 2, 0.24f, 0.04f);
    return model;
}

} // namespace

void AddCharacterArt(engine::RenderAssets& assets) {
    assets.AddModel("Player", std::make_shared<const Model>(Player()));
    assets.AddModel("Enemy", std::make_shared<const Model>(Enemy()));
}

} // namespace game
