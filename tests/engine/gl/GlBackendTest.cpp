/*
 * Draws small hand-made draw lists through the GL backend and checks the pixels read back. Tests
 * fill the fixture's frame and render it, and mostly compare only the strongest colour of a pixel,
 * so that shading does not matter. Pictures count rows from the top while overlay vertices count
 * pixels from the bottom, hence the many subtractions from Height.
 */
#include "GlFixture.h"

#include "engine/render/Font.h"
#include "engine/render/Shapes.h"

using engine::Color;
using engine::DrawList;
using engine::Matrix4;
using engine::Vector3;

namespace {

Matrix4 At(const Vector3& position) {
    return glm::translate(Matrix4(1), position);
}

std::shared_ptr<engine::Mesh> Cube() {
    return std::make_shared<engine::Mesh>(engine::shapes::Box(Vector3(2)));
}

/// Which of red, green and blue is strongest at a pixel; -1 for black.
int Dominant(const engine::Picture& picture, int x, int y) {
    const Color c = picture.GetPixel(x, y);
    // Anything below 0.1 in all three channels counts as black. Ties go to the earlier channel, so
    // white gives 0, the same as red.
    if (glm::max(c.x, glm::max(c.y, c.z)) < 0.1f) return -1;
    return c.x >= c.y && c.x >= c.z ? 0 : c.y >= c.z ? 1 : 2;
}

} // namespace

TEST_F(GlFixture, InstancesOfOneBatchDrawInOneCallWithTheirOwnColours) {
    DrawList::MeshBatch batch;
    batch.mesh = Cube();
    batch.instances.push_back({At({-1.5f, 0, 0}), Color(1, 0, 0, 1)});
    batch.instances.push_back({At({1.5f, 0, 0}), Color(0, 0, 1, 1)});
    frame.meshes.push_back(batch);
    const engine::Picture picture = Render();

    EXPECT_EQ(stats.drawCalls, 1);
    // +x is to the right for a camera looking along +z in the left-handed world.
    EXPECT_EQ(Dominant(picture, Width / 2 - 20, Height / 2), 0);
    EXPECT_EQ(Dominant(picture, Width / 2 + 20, Height / 2), 2);
    EXPECT_EQ(Dominant(picture, 2, 2), -1);
}

TEST_F(GlFixture, SolidsShowTheirOutsideFromEverySide) {
    using namespace engine::shapes;
    const std::vector<std::shared_ptr<engine::Mesh>> meshes = {
        Cube(), Shared(Sphere, 1.5f, 10), Shared(Cylinder, 1.0f, 2.0f, 10), Shared(Capsule, 1.0f, 3.0f, 10)};
    const std::vector<Vector3> eyes = {{0, 0, -10}, {0, 0, 10}, {10, 0, 0}, {0, 10, 0.1f}, {0, -10, 0.1f}};
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        for (const Vector3& eye : eyes) {
            // A small sphere in front of the solid's centre would show if the near faces were culled away.
            frame.meshes.clear();
            frame.meshes.push_back({meshes[m], nullptr, false, false, {{Matrix4(1), Color(0, 1, 0, 1)}}});
            frame.meshes.push_back(
                {Shared(Sphere, 0.3f, 8), nullptr, false, false, {{Matrix4(1), Color(1, 0, 0, 1)}}});
            frame.cameraPosition = eye;
            // Seen from above or below, an up vector of +y would be almost parallel to the view
            // and leave the sideways axis ill-defined, so +z takes its place.
            frame.view =
                glm::lookAtLH(eye, Vector3(0), std::abs(eye.y) > 1 ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
            const engine::Picture picture = Render();
            // 1 is the green of the solid; 0 would mean the red sphere at its centre shows
            // through.
            EXPECT_EQ(Dominant(picture, Width / 2, Height / 2), 1)
                << "mesh " << m << " from " << eye.x << "," << eye.y << "," << eye.z;
        }
    }
}

TEST_F(GlFixture, TextureOffsetScrollsAndEditedMeshesUploadAgain) {
    auto stripes = std::make_shared<engine::Picture>(2, 1);
    stripes->SetPixel(0, 0, Color(1, 0, 0, 1));
    stripes->SetPixel(1, 0, Color(0, 0, 1, 1));
    stripes->repeat = true;
    auto quad = std::make_shared<engine::Mesh>(engine::shapes::Plane({4, 4}));
    // Turning by -90 degrees about x takes +y to -z, towards the camera at z = -10.
    const Matrix4 facing = glm::rotate(Matrix4(1), glm::radians(-90.0f), Vector3(1, 0, 0));
    DrawList::MeshBatch batch{quad, stripes, false, false, {{facing, Color(1)}}};
    frame.meshes.push_back(batch);
    const int x = Width / 2 - 10;
    const int before = Dominant(Render(), x, Height / 2);
    // The picture is two texels wide, so half of its width is one texel: where red was sampled
    // blue appears, and the other way round. The repeat flag lets coordinates past the edge wrap.
    frame.meshes[0].instances[0].uvOffset = {0.5f, 0};
    const int after = Dominant(Render(), x, Height / 2);
    // Without these two checks, a quad missing from one of the pictures would also pass as a
    // change of colour.
    EXPECT_NE(before, -1);
    EXPECT_NE(after, -1);
    EXPECT_NE(before, after);

    // Shrinking the mesh in place must show on the next frame.
    quad->vertices.clear();
    quad->indices.clear();
    // The mesh object is the same and only its contents differ. The new plane is about 4 pixels
    // wide at 22 pixels a unit, so the sample 10 pixels left of the centre now misses it.
    quad->Append(engine::shapes::Plane({0.2f, 0.2f}));
    EXPECT_EQ(Dominant(Render(), x, Height / 2), -1);
}

TEST_F(GlFixture, OverlayTextDrawsInPixelsOverTheWorld) {
    std::string error;
    const auto font = engine::Font::Load(engine::Font::DefaultPath(), error);
    ASSERT_TRUE(font) << error;
    auto atlas = std::make_shared<engine::Picture>(font->atlas());
    DrawList::QuadBatch text{atlas, false, {}};
    float width = 0;
    const float size = 40;
    for (const engine::Font::Glyph& glyph : font->Layout("+5", -1, width)) {
        // Glyph boxes are in units of the font size: at size 40 an x of 0.5 lies 20 pixels right
        // of the starting x of 10.
        const Vector3 a(10 + glyph.min.x * size, 60 + glyph.min.y * size, 0);
        const Vector3 b(10 + glyph.max.x * size, 60 + glyph.max.y * size, 0);
        const Color white(1);
        // Each glyph becomes two triangles. The lower corners take uvMax.y and the upper ones
        // uvMin.y, because v grows downwards in the atlas while y grows upwards on the screen.
        text.vertices.push_back({a, {glyph.uvMin.x, glyph.uvMax.y}, white});
        text.vertices.push_back({{b.x, a.y, 0}, glyph.uvMax, white});
        text.vertices.push_back({b, {glyph.uvMax.x, glyph.uvMin.y}, white});
        text.vertices.push_back({a, {glyph.uvMin.x, glyph.uvMax.y}, white});
        text.vertices.push_back({b, {glyph.uvMax.x, glyph.uvMin.y}, white});
        text.vertices.push_back({{a.x, b.y, 0}, glyph.uvMin, white});
    }
    frame.overlay.push_back(text);
    frame.meshes.push_back({Cube(), nullptr, false, false, {{Matrix4(1), Color(0, 0, 1, 1)}}});
    const engine::Picture picture = Render();
    EXPECT_GT(width, 1.0f);
    // The cube behind the text is blue, so high blue alone proves nothing; red must be high as
    // well. The rows searched, 70 to 99 from the top, are those 60 to 90 pixels above the bottom.
    int white = 0;
    for (int y = Height - 60 - 30; y < Height - 60; ++y)
        for (int x = 10; x < 10 + static_cast<int>(width * size); ++x)
            white += picture.GetPixel(x, y).z > 0.9f && picture.GetPixel(x, y).x > 0.9f;
    EXPECT_GT(white, 40);
    // Outside the glyphs the world still shows.
    EXPECT_EQ(Dominant(picture, Width / 2, Height - 10), -1);
}

TEST_F(GlFixture, AScaledWorldFillsTheFrameUnderASharpCanvas) {
    frame.meshes.push_back({Cube(), nullptr, false, false, {{Matrix4(1), Color(0, 0, 1, 1)}}});
    // A white canvas band over the bottom rows, its right edge between pixel columns 44 and 45.
    DrawList::QuadBatch band{nullptr, false, {}};
    const Color white(1);
    for (const Vector3& corner : {Vector3(0, 0, 0), Vector3(45, 0, 0), Vector3(45, 20, 0), Vector3(0, 0, 0),
                                  Vector3(45, 20, 0), Vector3(0, 20, 0)})
        band.vertices.push_back({corner, {0, 0}, white});
    frame.overlay.push_back(band);
    const engine::Picture full = Render();
    for (const float scale : {0.5f, 0.3f}) {
        stats = backend->Draw(frame, Width, Height, scale);
        const engine::Picture scaled = backend->ReadPixels(Width, Height);
        // Counts the pixels above the band whose strongest colour differs from the full-size
        // drawing. The limit is one pixel in twenty, 90 * 140 / 20 = 630, which leaves room for a
        // coarser outline but not for a world drawn in only part of the frame.
        int differing = 0;
        for (int y = 0; y < Height - 20; ++y)
            for (int x = 0; x < Width; ++x)
                differing += Dominant(full, x, y) != Dominant(scaled, x, y);
        // Only the cube's outline may move by a scaled pixel.
        EXPECT_LT(differing, Width * (Height - 20) / 20) << scale;
        EXPECT_EQ(Dominant(scaled, Width / 2, Height / 2), 2) << scale;
        // Five pixels up lies inside the band, which is 20 high. Column 44 must be fully white and
        // column 45 fully black; a band drawn at the reduced size and stretched would smear across
        // that edge.
        EXPECT_GT(scaled.GetPixel(44, Height - 5).x, 0.99f) << scale;
        EXPECT_LT(scaled.GetPixel(45, Height - 5).x, 0.01f) << scale;
    }
}
