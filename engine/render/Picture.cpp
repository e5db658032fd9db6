/*
 * Holds four bytes per pixel and converts to and from 0..1 floats on access. BlendPixel works
 * through GetPixel and SetPixel, so it shares their bounds checks and byte rounding. No write here
 * calls Touch; whoever edits a picture that was already drawn has to.
 */
#include "engine/render/Picture.h"

#include <algorithm>
#include <cmath>
#include <stb/stb_image_write.h>

namespace engine {
namespace {

uint8_t ToByte(float value) {
    // Clamped first so that a value out of range cannot wrap around in the byte; 0.5 becomes 127.5
    // and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Negative sizes become 0. The pixel buffer is sized from the clamped members, which must
// therefore stay declared before it.
Picture::Picture(int width, int height, const Color& fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            _pixels[i + static_cast<std::size_t>(c)] = ToByte(fill[c]);
}

Color Picture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color(0);
    // Rows are packed without gaps: in a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return Color(_pixels[at], _pixels[at + 1], _pixels[at + 2], _pixels[at + 3]) / 255.0f;
}

void Picture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c)
        _pixels[at + static_cast<std::size_t>(c)] = ToByte(color[c]);
}

void Picture::BlendPixel(int x, int y, const Color& color, float coverage) {
    const float a = std::clamp(color.w * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    const Color under = GetPixel(x, y);
    // Alpha 0.5 over 0.5 gives 0.75. Colours are stored without alpha multiplied in, so the
    // weighted sum below is divided by the new alpha.
    const float outA = a + under.w * (1 - a);
    if (outA <= 0) return;
    const Vector3 rgb = (Vector3(color) * a + Vector3(under) * under.w * (1 - a)) / outA;
    SetPixel(x, y, Color(rgb, outA));
}

bool Picture::WritePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = "cannot write an empty picture to '" + path + "'";
        return false;
    }
    if (stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) == 0) {
        error = "cannot write the PNG file '" + path + "'";
        return false;
    }
    return true;
}

} // namespace engine
