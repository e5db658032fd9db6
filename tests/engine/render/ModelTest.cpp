#include "engine/render/Model.h"
#include "engine/render/Shapes.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Color;
using engine::Model;

TEST(Model, MergingByBoneKeepsTheLookInOnePartPerBoneAndColourSource) {
    const auto ball = engine::shapes::Shared(engine::shapes::Sphere, 0.3f, 6);
    const auto dot = std::make_shared<engine::Mesh>(engine::shapes::Box(engine::Vector3(0.1f)));
    const Color white(1), dark(0.1f, 0.1f, 0.1f, 1), red(1, 0, 0, 1);
    const std::vector<Model::Part> parts = {
        {0, ball, glm::mat4(1), true, white},
        {1, ball, glm::mat4(1), true, white},
        {1, dot, glm::translate(glm::mat4(1), {0.2f, 0, 0}), false, white},
        {1, dot, glm::translate(glm::mat4(1), {-0.2f, 0, 0}), false, dark},
        {2, dot, glm::mat4(1), false, red},
    };
    const std::vector<Model::Part> merged = Model::MergedByBone(parts);
    ASSERT_EQ(merged.size(), 4u);
    // Alone on their bone and colour source, parts keep their shared meshes, placements and colours.
    EXPECT_EQ(merged[0].mesh, ball);
    EXPECT_EQ(merged[1].mesh, ball);
    EXPECT_EQ(merged[3].mesh, dot);
    EXPECT_EQ(merged[3].color, red);
    // The two dots of bone 1 are one mesh in their places, each colour carried by its vertices.
    const Model::Part& eyes = merged[2];
    EXPECT_EQ(eyes.bone, 1);
    EXPECT_FALSE(eyes.tinted);
    EXPECT_EQ(eyes.color, white);
    ASSERT_EQ(eyes.mesh->vertices.size(), 2 * dot->vertices.size());
    EXPECT_NEAR(eyes.mesh->boundsMin().x, -0.25f, 1e-6f);
    EXPECT_NEAR(eyes.mesh->boundsMax().x, 0.25f, 1e-6f);
    EXPECT_EQ(eyes.mesh->vertices.front().color, white);
    EXPECT_EQ(eyes.mesh->vertices.back().color, dark);
    EXPECT_EQ(eyes.mesh->indices.size(), 2 * dot->indices.size());
    EXPECT_EQ(eyes.mesh->indices.back(), eyes.mesh->vertices.size() - 1);
}

TEST(Model, AFigureAtRestPlacesEachPartWhereItsBoneStandsOnTheRoot) {
    Model doll;
    doll.bones = {{"Hip", -1, {0, 1, 0}}, {"Chest", 0, {0, 0.3f, 0}}, {"Arm", 1, {0.4f, 0.1f, 0}}};
    const auto stick = std::make_shared<engine::Mesh>(engine::shapes::Box({1, 0.1f, 0.1f}));
    // The arm's part is turned and shifted in its bone's space: placed after the bone's rest, not before.
    const glm::mat4 held =
        glm::rotate(glm::translate(glm::mat4(1), {0.5f, 0, 0}), glm::radians(90.0f), glm::vec3(0, 0, 1));
    const std::vector<Model::Part> figure = doll.AtRest({{2, stick, held}, {0, stick}, {7, stick}});
    ASSERT_EQ(figure.size(), 2u) << "a part on a bone the model lacks is left out";
    for (const Model::Part& part : figure)
        EXPECT_EQ(part.bone, 0);
    const glm::vec4 armTip = figure[0].offset * glm::vec4(0.5f, 0, 0, 1);
    EXPECT_NEAR(armTip.x, 0.9f, 1e-5f);
    EXPECT_NEAR(armTip.y, 0.9f, 1e-5f);
    EXPECT_EQ(figure[1].offset, glm::mat4(1));
}

} // namespace
