#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An RGBA image with 8 bits per channel, rows from the top. Textures, sprites and screenshots are
/// pictures; a picture edited after it was drawn bumps its version so the backend uploads it again.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, const Color& fill = Color(0));

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    std::vector<uint8_t>& pixels() { return _pixels; }

    /// Colour at a pixel (0..1); (0, 0, 0, 0) outside the picture.
    Color GetPixel(int x, int y) const;
    /// Ignored outside the picture.
    void SetPixel(int x, int y, const Color& color);
    /// Blends `color` over the pixel by its alpha times `coverage`.
    void BlendPixel(int x, int y, const Color& color, float coverage = 1);

    /// When true the backend samples it with wrapping (scrolling stripes); otherwise edges clamp.
    bool repeat = false;
    void Touch() { ++_version; }
    uint64_t version() const { return _version; }

    /// Writes the picture as a PNG file; false (with `error` naming the file) when it cannot.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 0;
};

} // namespace engine
