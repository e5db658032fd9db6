#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb/stb_truetype.h>

namespace engine {
namespace {

constexpr float BakeHeight = 60;
constexpr int FirstCode = 32;
constexpr int CodeCount = 256 - FirstCode;
/// How far out of the letters the outline field reaches, in atlas pixels (a tenth of an em).
constexpr float OutlineReach = 6;
/// Room between two glyphs of the atlas: a glyph grown by the field's reach (and a pixel of smoothing)
/// still reads nothing of its neighbour, nor its neighbour's field.
constexpr int GlyphPadding = 2 * static_cast<int>(OutlineReach) + 2;

/// Squared distances to the nearest zero of `f` along one line (f holds 0 or a large value), the lower
/// envelope of parabolas rooted at each sample; `at` and `from` are scratch of n and n + 1 entries.
void DistanceAlong(std::vector<float>& f, std::size_t n, std::vector<int>& at, std::vector<float>& from) {
    constexpr float Far = 1e20f;
    std::vector<float> d(n);
    int k = 0;
    at[0] = 0;
    from[0] = -Far;
    from[1] = Far;
    for (int q = 1; q < static_cast<int>(n); ++q) {
        const auto meet = [&](int p) {
            return ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) -
                    (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
                   static_cast<float>(2 * q - 2 * p);
        };
        float s = meet(at[static_cast<std::size_t>(k)]);
        while (s <= from[static_cast<std::size_t>(k)]) {
            --k;
            s = meet(at[static_cast<std::size_t>(k)]);
        }
        ++k;
        at[static_cast<std::size_t>(k)] = q;
        from[static_cast<std::size_t>(k)] = s;
        from[static_cast<std::size_t>(k + 1)] = Far;
    }
    k = 0;
    for (int q = 0; q < static_cast<int>(n); ++q) {
        while (from[static_cast<std::size_t>(k + 1)] < static_cast<float>(q))
            ++k;
        const int p = at[static_cast<std::size_t>(k)];
        d[static_cast<std::size_t>(q)] =
            static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
    }
    f.swap(d);
}

/// For each pixel, how near it lies to the letters: 255 on them (coverage of half or more), falling to 0 at
/// OutlineReach pixels away (exact Euclidean distances, one pass over the columns and one over the rows).
std::vector<unsigned char> OutlineField(const std::vector<unsigned char>& coverage, int width, int height) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<float> squared(w * h);
    for (std::size_t i = 0; i < squared.size(); ++i)
        squared[i] = coverage[i] >= 128 ? 0.0f : 1e20f;
    const std::size_t longest = std::max(w, h);
    std::vector<float> line(longest), from(longest + 1);
    std::vector<int> at(longest);
    for (std::size_t x = 0; x < w; ++x) {
        line.resize(h);
        for (std::size_t y = 0; y < h; ++y)
            line[y] = squared[y * w + x];
        DistanceAlong(line, h, at, from);
        for (std::size_t y = 0; y < h; ++y)
            squared[y * w + x] = line[y];
    }
    for (std::size_t y = 0; y < h; ++y) {
        line.assign(squared.begin() + static_cast<std::ptrdiff_t>(y * w),
                    squared.begin() + static_cast<std::ptrdiff_t>((y + 1) * w));
        DistanceAlong(line, w, at, from);
        std::copy(line.begin(), line.end(), squared.begin() + static_cast<std::ptrdiff_t>(y * w));
    }
    std::vector<unsigned char> field(w * h);
    for (std::size_t i = 0; i < field.size(); ++i) {
        // From the centre of the nearest letter pixel to its edge is half a pixel.
        const float away = std::max(std::sqrt(squared[i]) - 0.5f, 0.0f);
        field[i] =
            static_cast<unsigned char>(std::lround(255 * std::clamp(1 - away / OutlineReach, 0.0f, 1.0f)));
    }
    return field;
}

/// Next code point of UTF-8 text; malformed bytes read as '?'.
uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    uint32_t code = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return '?';
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

} // namespace

struct Font::Baked {
    stbtt_packedchar chars[CodeCount];
};

Font::Font() : _baked(std::make_shared<Baked>()) {}

const char* Font::DefaultPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() ||
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        error = "cannot read the font file '" + path + "'";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    std::vector<unsigned char> coverage;
    // The smallest atlas the glyphs fit in.
    bool packed = false;
    for (const int height : {256, 512, 1024, 2048}) {
        font->_atlasWidth = 1024;
        font->_atlasHeight = height;
        coverage.assign(static_cast<std::size_t>(1024 * height), 0);
        stbtt_pack_context pack;
        stbtt_PackBegin(&pack, coverage.data(), 1024, height, 0, GlyphPadding, nullptr);
        stbtt_PackSetOversampling(&pack, 1, 1);
        packed = stbtt_PackFontRange(&pack, data.data(), 0, BakeHeight, FirstCode, CodeCount,
                                     font->_baked->chars) != 0;
        stbtt_PackEnd(&pack);
        if (packed) break;
    }
    if (!packed) {
        error = "cannot fit the glyphs of '" + path + "' into the atlas";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, BakeHeight) / BakeHeight;
    font->_ascent = static_cast<float>(ascent) * scale;
    font->_descent = static_cast<float>(descent) * scale;

    font->_atlas = Picture(font->_atlasWidth, font->_atlasHeight, Color(1, 1, 1, 0));
    font->_outlineField = Picture(font->_atlasWidth, font->_atlasHeight, Color(1, 1, 1, 0));
    const std::vector<unsigned char> field = OutlineField(coverage, font->_atlasWidth, font->_atlasHeight);
    auto& pixels = font->_atlas.pixels();
    auto& near = font->_outlineField.pixels();
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        pixels[i * 4 + 3] = coverage[i];
        near[i * 4 + 3] = field[i];
    }
    return font;
}

std::vector<Font::Glyph> Font::Layout(std::string_view text, int maxCharacters, float& width) const {
    std::vector<Glyph> glyphs;
    float x = 0, y = 0;
    int drawn = 0;
    for (std::size_t at = 0; at < text.size();) {
        uint32_t code = NextCodePoint(text, at);
        if (code < FirstCode || code >= FirstCode + CodeCount) code = '?';
        stbtt_aligned_quad quad;
        stbtt_GetPackedQuad(_baked->chars, _atlasWidth, _atlasHeight, static_cast<int>(code) - FirstCode, &x,
                            &y, &quad, 0);
        const bool visible = maxCharacters < 0 || drawn < maxCharacters;
        ++drawn;
        if (!visible || code == ' ') continue;
        // The baked quads are in pixels with y down; text units have y up.
        glyphs.push_back({Vector2(quad.x0, -quad.y1) / BakeHeight, Vector2(quad.x1, -quad.y0) / BakeHeight,
                          Vector2(quad.s0, quad.t0), Vector2(quad.s1, quad.t1)});
    }
    width = x / BakeHeight;
    return glyphs;
}

float Font::outlineReach() const {
    return OutlineReach / BakeHeight;
}

Font::Glyph Font::Grown(const Glyph& glyph, float by) const {
    const Vector2 uv = Vector2(by * BakeHeight) / Vector2(_atlasWidth, _atlasHeight);
    return {glyph.min - by, glyph.max + by, glyph.uvMin - uv, glyph.uvMax + uv};
}

float Font::Measure(std::string_view text) const {
    float width = 0;
    Layout(text, 0, width);
    return width;
}

} // namespace engine
