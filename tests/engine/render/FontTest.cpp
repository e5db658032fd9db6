/*
 * Compares the default font's two pictures: the atlas with the letters and the outline field that
 * surrounds them. Both are sampled with the same uv coordinates, taken from the glyph boxes that
 * Layout and Grown return. The first test walks each glyph's enlarged box for traces of
 * neighbouring glyphs, and the second follows the field outwards from a straight edge.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

/// Alpha of the pixel of `picture` at atlas place `uv` (0..1, v down).
int AlphaAt(const engine::Picture& picture, float u, float v) {
    // The cast picks the pixel that contains the point, and the clamp keeps a coordinate of
    // exactly 1 on the last column instead of one past it.
    const int x =
        std::clamp(static_cast<int>(u * static_cast<float>(picture.width())), 0, picture.width() - 1);
    const int y =
        std::clamp(static_cast<int>(v * static_cast<float>(picture.height())), 0, picture.height() - 1);
    // Four bytes make a pixel and alpha is the last of them. The casts come before the products,
    // so the index is computed in std::size_t.
    return picture.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
                             static_cast<std::size_t>(x)) *
                                4 +
                            3];
}

TEST(Font, EveryGlyphGrownForItsOutlineHoldsNothingOfItsNeighbours) {
    std::string error;
    const auto font = engine::Font::Load(engine::Font::DefaultPath(), error);
    ASSERT_TRUE(font) << error;
    const engine::Picture& atlas = font->atlas();
    const engine::Picture& field = font->outlineField();
    const float pixelU = 1.0f / static_cast<float>(atlas.width());
    const float pixelV = 1.0f / static_cast<float>(atlas.height());
    // Text units per atlas pixel, from a glyph's two sizes.
    float width = 0;
    const engine::Font::Glyph m = font->Layout("M", -1, width).front();
    // The same box is measured in text units above the line and in atlas pixels below it.
    const float unitsPerPixel =
        (m.max.x - m.min.x) / ((m.uvMax.x - m.uvMin.x) * static_cast<float>(atlas.width()));
    const float reachPixels = font->outlineReach() / unitsPerPixel;
    EXPECT_NEAR(reachPixels, 6, 0.5f);

    for (int code = 33; code < 256; ++code) {
        // Codes from 128 up need two bytes of UTF-8: 233 (0xE9) gives 0xC3 and 0xA9. Layout has to
        // return a glyph for every code in the loop, as front() needs one.
        const std::string text = code < 128 ? std::string(1, static_cast<char>(code))
                                            : std::string{static_cast<char>(0xC0 | (code >> 6)),
                                                          static_cast<char>(0x80 | (code & 0x3F))};
        const engine::Font::Glyph glyph = font->Layout(text, -1, width).front();
        const engine::Font::Glyph grown = font->Grown(glyph, font->outlineReach() * 1.2f);
        int onLetters = 0, inked = 0;
        // Starting half a pixel in samples pixel centres, where rounding can't tip a coordinate
        // into the next pixel.
        for (float v = grown.uvMin.y + pixelV * 0.5f; v < grown.uvMax.y; v += pixelV)
            for (float u = grown.uvMin.x + pixelU * 0.5f; u < grown.uvMax.x; u += pixelU) {
                const bool inside =
                    u > glyph.uvMin.x && u < glyph.uvMax.x && v > glyph.uvMin.y && v < glyph.uvMax.y;
                // Pixels out of the glyph's own box by more than the field's reach.
                const float outU = std::max({glyph.uvMin.x - u, u - glyph.uvMax.x, 0.0f}) / pixelU;
                const float outV = std::max({glyph.uvMin.y - v, v - glyph.uvMax.y, 0.0f}) / pixelV;
                // hypot measures diagonally past a corner of the box. With a reach near 6, only
                // pixels more than about 7.5 away must be empty in the field.
                const bool beyondReach = std::hypot(outU, outV) > reachPixels + 1.5f;
                if (!inside) {
                    EXPECT_EQ(AlphaAt(atlas, u, v), 0) << "glyph " << code << " at " << u << ", " << v;
                }
                if (beyondReach) {
                    EXPECT_EQ(AlphaAt(field, u, v), 0) << "glyph " << code << " at " << u << ", " << v;
                }
                // Letter pixels are full, 255, in the field. The totals are compared after the
                // scan, so the field needs at least as many full pixels as the atlas has pixels of
                // half alpha or more.
                onLetters += AlphaAt(field, u, v) == 255;
                inked += AlphaAt(atlas, u, v) >= 128;
                // One bad pixel is enough; going on would report thousands more.
                if (HasFailure()) return;
            }
        EXPECT_GE(onLetters, inked) << "glyph " << code << ": letter pixels missing from its field";
    }
}

TEST(Font, TheOutlineFieldFallsWithTheDistanceFromTheLetters) {
    std::string error;
    const auto font = engine::Font::Load(engine::Font::DefaultPath(), error);
    ASSERT_TRUE(font) << error;
    float width = 0;
    // "l" is an upright bar: along the row through its middle, the field loses a sixth of full for each
    // pixel off it.
    const engine::Font::Glyph bar = font->Layout("l", -1, width).front();
    const engine::Picture& atlas = font->atlas();
    const engine::Picture& field = font->outlineField();
    const float v = (bar.uvMin.y + bar.uvMax.y) * 0.5f;
    const float pixel = 1.0f / static_cast<float>(atlas.width());
    float right = bar.uvMin.x;
    // Each inked sample overwrites the last, so the scan ends with the bar's rightmost pixel.
    for (float u = bar.uvMin.x; u < bar.uvMax.x; u += pixel)
        if (AlphaAt(atlas, u, v) >= 128) right = u;
    EXPECT_EQ(AlphaAt(field, right, v), 255);
    for (int step = 1; step <= 8; ++step) {
        // The half pixel is the way from the bar's edge to the centre of its last pixel. Step 1
        // expects 255 * (1 - 0.5 / 6) = 233.75, step 6 expects 21.25, and steps 7 and 8 are
        // clamped to 0.
        const float expected = 255 * std::clamp(1 - (static_cast<float>(step) - 0.5f) / 6, 0.0f, 1.0f);
        EXPECT_NEAR(AlphaAt(field, right + pixel * static_cast<float>(step), v), expected, 1.5f) << step;
    }
}

} // namespace
