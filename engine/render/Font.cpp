#include "engine/render/Font.h"

#include <fstream>
#include <iterator>
#include <stb/stb_truetype.h>

namespace engine {
namespace {

constexpr float BakeHeight = 60;
constexpr int FirstCode = 32;
constexpr int CodeCount = 256 - FirstCode;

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
        stbtt_PackBegin(&pack, coverage.data(), 1024, height, 0, 2, nullptr);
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
    auto& pixels = font->_atlas.pixels();
    for (std::size_t i = 0; i < coverage.size(); ++i)
        pixels[i * 4 + 3] = coverage[i];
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

float Font::Measure(std::string_view text) const {
    float width = 0;
    Layout(text, 0, width);
    return width;
}

} // namespace engine
