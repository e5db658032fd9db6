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

} // namespace
