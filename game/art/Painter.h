#pragma once

#include "engine/render/Picture.h"

namespace game {

/// Paints smooth shapes onto a picture for the art made in code: every shape is a distance field blended
/// over what is there, so edges are anti-aliased at any size. Coordinates are pixels, y down.
class Painter {
public:
    explicit Painter(engine::Picture& picture) : _picture(picture) {}

    void Circle(const engine::Vector2& center, float radius, const engine::Color& color);
    /// A ring of `width` around `radius`.
    void Ring(const engine::Vector2& center, float radius, float width, const engine::Color& color);
    void RoundedRect(const engine::Vector2& min, const engine::Vector2& max, float radius,
                     const engine::Color& color);
    /// The outline of a rounded rectangle, `width` thick, centred on its edge.
    void Frame(const engine::Vector2& min, const engine::Vector2& max, float radius, float width,
               const engine::Color& color);
    /// A thick stroke with round ends.
    void Line(const engine::Vector2& a, const engine::Vector2& b, float width, const engine::Color& color);
    /// An arc of the circle from `fromDegrees` to `toDegrees` (0 is +x, clockwise on the picture).
    void Arc(const engine::Vector2& center, float radius, float fromDegrees, float toDegrees, float width,
             const engine::Color& color);
    /// A star with `points` tips.
    void Star(const engine::Vector2& center, float outer, float inner, int points,
              const engine::Color& color);
    /// A soft round glow: full `color` at the centre, fading to nothing at `radius`.
    void Glow(const engine::Vector2& center, float radius, const engine::Color& color, float power = 1.5f);
    /// Darkens the lower part of what is painted by `amount` (a simple top light).
    void Shade(float amount);

private:
    /// Blends `color` wherever the distance to the shape (negative inside) is below half a pixel.
    template <typename Distance>
    void Fill(const engine::Vector2& min, const engine::Vector2& max, Distance distance,
              const engine::Color& color);

    engine::Picture& _picture;
};

} // namespace game
