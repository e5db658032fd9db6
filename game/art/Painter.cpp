/*
 * Paints anti-aliased shapes into a picture. Most shapes hand Fill a bounding box and a function
 * giving the signed distance in pixels to their edge, and Fill turns that distance into blend
 * strength; an arc is a chain of lines. Glow and Shade instead walk the whole picture themselves.
 * Everything changes the picture at once, so call order is paint order, and Shade darkens just
 * what was painted before it.
 */
#include "game/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace game {

using engine::Color;
using engine::Vector2;

// The distance must be in real pixels, or edges turn out too hard or too blurred. This template
// can live here because its callers are all in this file.
template <typename Distance>
void Painter::Fill(const Vector2& min, const Vector2& max, Distance distance, const Color& color) {
    // The box grows by a pixel because a soft edge reaches half a pixel beyond the shape. It is
    // then cut to the picture, so a shape wholly outside leaves an empty range and paints nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(_picture.width() - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(_picture.height() - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // A pixel centre on the edge gets 0.5, one half a pixel inside gets 1, and one 0.2
            // outside gets 0.3.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) _picture.BlendPixel(x, y, color, coverage);
        }
}

void Painter::Circle(const Vector2& center, float radius, const Color& color) {
    Fill(
        center - radius, center + radius, [&](const Vector2& p) { return glm::length(p - center) - radius; },
        color);
}

void Painter::Ring(const Vector2& center, float radius, float width, const Color& color) {
    const float outer = radius + width * 0.5f;
    // Folding the distance around the middle radius makes both rims edges: with radius 10 and
    // width 4, a point 13 from the centre gives 1, one at 9 gives -1.
    Fill(
        center - outer, center + outer,
        [&](const Vector2& p) { return std::abs(glm::length(p - center) - radius) - width * 0.5f; }, color);
}

namespace {

/// Distance from `p` to a rounded rectangle, negative inside.
float RoundedRectDistance(const Vector2& p, const Vector2& min, const Vector2& max, float radius) {
    // `q` is measured from the rectangle shrunk by the radius. For 20 x 10 with radius 3, the
    // middle of the right side gives q = (3, -2) and distance 0; the centre gives (-7, -2) and -5.
    // The radius should not exceed half the shorter side.
    const Vector2 q = glm::abs(p - (min + max) * 0.5f) - ((max - min) * 0.5f - radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

} // namespace

void Painter::RoundedRect(const Vector2& min, const Vector2& max, float radius, const Color& color) {
    Fill(
        min, max, [&](const Vector2& p) { return RoundedRectDistance(p, min, max, radius); }, color);
}

void Painter::Frame(const Vector2& min, const Vector2& max, float radius, float width, const Color& color) {
    Fill(
        min - width, max + width,
        [&](const Vector2& p) { return std::abs(RoundedRectDistance(p, min, max, radius)) - width * 0.5f; },
        color);
}

void Painter::Line(const Vector2& a, const Vector2& b, float width, const Color& color) {
    const float r = width * 0.5f;
    Fill(
        glm::min(a, b) - r, glm::max(a, b) + r,
        [&](const Vector2& p) {
            const Vector2 ab = b - a;
            // Clamping to the segment gives the round ends. The lower bound avoids dividing by
            // zero when both ends coincide, which paints a dot.
            const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            return glm::length(p - (a + ab * t)) - r;
        },
        color);
}

void Painter::Arc(const Vector2& center, float radius, float fromDegrees, float toDegrees, float width,
                  const Color& color) {
    // One straight piece per 6 degrees, at least 4: a quarter circle takes 15. The pieces' round
    // ends close the joints.
    const int steps = std::max(4, static_cast<int>(std::abs(toDegrees - fromDegrees) / 6));
    Vector2 last;
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::radians(glm::mix(fromDegrees, toDegrees, static_cast<float>(i) / steps));
        const Vector2 point = center + Vector2(std::cos(angle), std::sin(angle)) * radius;
        if (i > 0) Line(last, point, width, color);
        last = point;
    }
}

void Painter::Star(const Vector2& center, float outer, float inner, int points, const Color& color) {
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Starts a quarter turn back so that the first tip points up, y being down. Even corners
        // are tips, odd ones notches.
        const float angle = glm::pi<float>() * static_cast<float>(i) / points - glm::half_pi<float>();
        corners.push_back(center + Vector2(std::cos(angle), std::sin(angle)) * (i % 2 == 0 ? outer : inner));
    }
    // Distance to a polygon: to its nearest edge, negative inside (crossing count).
    Fill(
        center - outer, center + outer,
        [&](const Vector2& p) {
            float best = 1e9f;
            bool inside = false;
            // `j` trails `i` and starts at the last corner, so the closing edge is included.
            for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Vector2 a = corners[j], b = corners[i];
                const Vector2 ab = b - a;
                const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
                best = std::min(best, glm::length(p - (a + ab * t)));
                // Counts the edges crossed by a ray towards +x; an odd count means inside. The
                // first test also rules out level edges, so the division by their height is never
                // by zero.
                if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        color);
}

void Painter::Glow(const Vector2& center, float radius, const Color& color, float power) {
    for (int y = 0; y < _picture.height(); ++y)
        for (int x = 0; x < _picture.width(); ++x) {
            const float d = glm::length(Vector2(x + 0.5f, y + 0.5f) - center) / radius;
            // Also keeps a negative base out of the power below. With the default power, halfway
            // out leaves about 0.35 of the colour.
            if (d >= 1) continue;
            _picture.BlendPixel(x, y, color, std::pow(1 - d, power));
        }
}

void Painter::Shade(float amount) {
    for (int y = 0; y < _picture.height(); ++y) {
        // The top row keeps its colour and the bottom row is scaled by 1 - amount. The max keeps a
        // picture one row high from dividing by zero.
        const float dark =
            1 - amount * static_cast<float>(y) / static_cast<float>(std::max(_picture.height() - 1, 1));
        for (int x = 0; x < _picture.width(); ++x) {
            Color c = _picture.GetPixel(x, y);
            _picture.SetPixel(x, y, Color(engine::Vector3(c) * dark, c.w));
        }
    }
}

} // namespace game
