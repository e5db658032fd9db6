#include "game/art/CharacterArt.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Shapes.h"
#include "game/art/Palette.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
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

/// The radius that gives a lathe of `segments` sides the cross-section of a round one of `radius`.
float SameCrossSection(float radius, int segments) {
    const float angle = glm::two_pi<float>() / static_cast<float>(segments);
    return radius * std::sqrt(angle / std::sin(angle));
}

/// Faces around the shapes of a character: near, fewer where it stands smaller on screen, plain far away.
struct Facets {
    int trunk;
    int head;
    /// The player's big head and the enemy's helmet.
    int crown;
    int limb;
    int eye;
    int horn;
    /// Far away: no pupils or brows (under two pixels across), shapes of few sides widened to the
    /// cross-section of the round ones they stand for (or far characters would look thinner than near
    /// ones), limbs with flat ends (the rounded ends of a few-sided capsule come out as points, and an
    /// arm of two as a string of beads).
    bool far;

    std::shared_ptr<Mesh> Capsule(float radius, float height, int segments) const {
        return Shared(shapes::Capsule(Radius(radius, segments), height, segments));
    }
    std::shared_ptr<Mesh> Sphere(float radius, int segments) const {
        return Shared(shapes::Sphere(Radius(radius, segments), segments));
    }
    std::shared_ptr<Mesh> Limb(float radius, float length) const {
        if (!far) return Capsule(radius, length, limb);
        return Shared(shapes::Cylinder(Radius(radius, limb), length, limb));
    }
    float Radius(float radius, int segments) const {
        return far ? SameCrossSection(radius, segments) : radius;
    }
};
constexpr Facets Near{10, 10, 12, 8, 8, 6, false};
constexpr Facets Middle{8, 8, 10, 6, 6, 4, false};
constexpr Facets Plain{5, 5, 5, 4, 4, 3, true};
constexpr Facets Tiny{4, 4, 4, 3, 3, 3, true};

/// Characters shorter on screen than these (fractions of its height: some 180 and 90 pixels on a phone)
/// are drawn with the middle and the plain facets; the lines in a fight stand between the two.
constexpr float MiddleBelow = 0.14f;
constexpr float PlainBelow = 0.07f;

/// A limb lying along x (the enemy's spread arms).
std::shared_ptr<Mesh> SideLimb(float radius, float length, const Facets& facets) {
    Mesh mesh;
    mesh.Append(*facets.Limb(radius, length), glm::rotate(Matrix4(1), glm::radians(90.0f), Vector3(0, 0, 1)));
    return Shared(std::move(mesh));
}

/// A dark horned helmet over the top of a head of `radius` (the eyes stay free below its rim).
void HornedHelmet(std::vector<Model::Part>& parts, int head, float radius, float lift, const Facets& facets) {
    Mesh cap;
    cap.Append(*facets.Sphere(radius * 1.1f, facets.crown),
               glm::scale(At({0, lift + radius * 0.55f, -radius * 0.08f}), Vector3(1, 0.62f, 1)));
    parts.push_back({head, Shared(std::move(cap)), Matrix4(1), false, EnemyOutfit});
    auto horn = facets.Capsule(radius * 0.16f, radius * 1.1f, facets.horn);
    for (const float side : {-1.0f, 1.0f}) {
        const Matrix4 at = glm::rotate(At({side * radius * 0.78f, lift + radius * 0.95f, 0}),
                                       glm::radians(side * -40.0f), Vector3(0, 0, 1));
        parts.push_back({head, horn, at, false, palette::Horn});
    }
}

/// Eyes (and brows) on a head of `radius`, looking along +z.
void Face(std::vector<Model::Part>& parts, int head, float radius, bool angry, const Facets& facets) {
    auto eye = facets.Sphere(radius * 0.24f, facets.eye);
    auto pupil = Shared(shapes::Sphere(radius * 0.13f, 6));
    auto brow = Shared(shapes::Box({radius * 0.45f, radius * 0.1f, radius * 0.1f}));
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 at(side * radius * 0.36f, radius * 0.12f, radius * 0.8f);
        parts.push_back({head, eye, At(at), false, palette::EyeWhite});
        if (facets.far) continue;
        parts.push_back({head, pupil, At(at + Vector3(0, -0.01f, radius * 0.16f)), false, palette::EyeDark});
        if (angry) {
            const Matrix4 tilt = glm::rotate(At(at + Vector3(0, radius * 0.32f, radius * 0.08f)),
                                             glm::radians(side * 25.0f), Vector3(0, 0, 1));
            parts.push_back({head, brow, tilt, false, palette::EyeDark});
        }
    }
}

/// The player unit's bones at rest, the arms hanging.
std::vector<Model::Bone> PlayerBones() {
    return {{"Hip", -1, {0, 0.9f, 0}},          {"Chest", 0, {0, 0.12f, 0}},
            {"Head", 1, {0, 0.62f, 0}},         {"UpperArmL", 1, {-0.3f, 0.42f, 0}},
            {"UpperArmR", 1, {0.3f, 0.42f, 0}}, {"HandL", 3, {0, -0.26f, 0}},
            {"HandR", 4, {0, -0.26f, 0}},       {"ThighL", 0, {-0.13f, -0.08f, 0}},
            {"ThighR", 0, {0.13f, -0.08f, 0}},  {"ShinL", 7, {0, -0.4f, 0}},
            {"ShinR", 8, {0, -0.4f, 0}}};
}

/// The player unit: a bean body and a big head.
std::vector<Model::Part> PlayerParts(const Facets& facets) {
    auto hip = facets.Capsule(0.24f, 0.48f, facets.trunk);
    auto chest = facets.Capsule(0.28f, 0.74f, facets.trunk);
    auto head = facets.Sphere(0.3f, facets.crown);
    auto upper = facets.Limb(0.09f, 0.32f);
    auto lower = facets.Limb(0.085f, 0.3f);
    auto thigh = facets.Limb(0.11f, 0.44f);
    auto shin = facets.Limb(0.1f, 0.5f);
    std::vector<Model::Part> parts = {
        {0, hip, At({0, 0.04f, 0}), true, BodyUnder},      {1, chest, At({0, 0.24f, 0}), true, Body},
        {2, head, At({0, 0.12f, 0}), true, Body},          {3, upper, At({0, -0.12f, 0}), true, Body},
        {4, upper, At({0, -0.12f, 0}), true, Body},        {5, lower, At({0, -0.1f, 0}), true, Body},
        {6, lower, At({0, -0.1f, 0}), true, Body},         {7, thigh, At({0, -0.18f, 0}), true, BodyUnder},
        {8, thigh, At({0, -0.18f, 0}), true, BodyUnder},   {9, shin, At({0, -0.2f, 0.02f}), true, BodyUnder},
        {10, shin, At({0, -0.2f, 0.02f}), true, BodyUnder}};
    Face(parts, 2, 0.3f, false, facets);
    return parts;
}

/// The enemy's bones: the ragdoll's bodies as they stand.
std::vector<Model::Bone> EnemyBones() {
    return {{"Hip", -1, {0, 1.0f, 0}},          {"Chest", 0, {0, 0.35f, 0}},
            {"Head", 1, {0, 0.35f, 0}},         {"UpperArmL", 1, {-0.32f, 0.1f, 0}},
            {"UpperArmR", 1, {0.32f, 0.1f, 0}}, {"HandL", 3, {-0.28f, 0, 0}},
            {"HandR", 4, {0.28f, 0, 0}},        {"ThighL", 0, {-0.1f, -0.32f, 0}},
            {"ThighR", 0, {0.1f, -0.32f, 0}},   {"ShinL", 7, {0, -0.42f, 0}},
            {"ShinR", 8, {0, -0.42f, 0}}};
}

/// The enemy, each part centred on its body.
std::vector<Model::Part> EnemyParts(const Facets& facets) {
    auto hip = facets.Capsule(0.2f, 0.46f, facets.trunk);
    auto chest = facets.Capsule(0.25f, 0.62f, facets.trunk);
    auto head = facets.Sphere(0.24f, facets.head);
    auto upper = SideLimb(0.08f, 0.34f, facets);
    auto hand = SideLimb(0.075f, 0.32f, facets);
    auto thigh = facets.Limb(0.095f, 0.48f);
    auto shin = facets.Limb(0.085f, 0.5f);
    // Dark trousers and boots, a helmet with horns: the strength colour shows on the chest, arms and face.
    std::vector<Model::Part> parts = {
        {0, hip, Matrix4(1), false, EnemyOutfit},   {1, chest, At({0, 0.02f, 0}), true, Body},
        {2, head, At({0, 0.04f, 0}), true, Body},   {3, upper, Matrix4(1), true, Body},
        {4, upper, Matrix4(1), true, Body},         {5, hand, Matrix4(1), true, Body},
        {6, hand, Matrix4(1), true, Body},          {7, thigh, Matrix4(1), false, EnemyOutfit},
        {8, thigh, Matrix4(1), false, EnemyOutfit}, {9, shin, Matrix4(1), false, EnemyOutfit},
        {10, shin, Matrix4(1), false, EnemyOutfit}};
    Face(parts, 2, 0.24f, true, facets);
    HornedHelmet(parts, 2, 0.24f, 0.04f, facets);
    return parts;
}

/// The enemy standing in its line, for far away: its limbs (bones 3 to 10) give way to straight pieces,
/// each arm hand tip to hand tip across the chest and each leg hip to sole, since the figure is drawn as it
/// stands at rest.
std::vector<Model::Part> EnemyFigure(const Facets& facets) {
    std::vector<Model::Part> parts = EnemyParts(facets);
    std::erase_if(parts, [](const Model::Part& part) { return part.bone > 2; });
    auto leg = facets.Limb(0.09f, 0.91f);
    parts.push_back({1, SideLimb(0.08f, 1.52f, facets), At({0, 0.1f, 0}), true, Body});
    parts.push_back({0, leg, At({-0.1f, -0.535f, 0}), false, EnemyOutfit});
    parts.push_back({0, leg, At({0.1f, -0.535f, 0}), false, EnemyOutfit});
    return parts;
}

std::shared_ptr<const Model> Character(std::vector<Model::Bone> bones,
                                       std::vector<Model::Part> (*parts)(const Facets&),
                                       std::vector<Model::Part> (*figure)(const Facets&) = nullptr) {
    auto model = std::make_shared<Model>();
    model->bones = std::move(bones);
    model->parts = Model::MergedByBone(parts(Near));
    model->plainer = {{MiddleBelow, Model::MergedByBone(parts(Middle))},
                      {PlainBelow, Model::MergedByBone(parts(Plain))}};
    if (figure)
        // As small, but standing still (the line of the stage ahead): one rigid figure of fewer faces.
        model->plainer.push_back({PlainBelow, Model::MergedByBone(model->AtRest(figure(Tiny))), true});
    return model;
}

} // namespace

void AddCharacterArt(engine::RenderAssets& assets) {
    assets.AddModel("Player", Character(PlayerBones(), PlayerParts));
    assets.AddModel("Enemy", Character(EnemyBones(), EnemyParts, EnemyFigure));
}

} // namespace game
