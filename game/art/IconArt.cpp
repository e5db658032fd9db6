#include "game/art/IconArt.h"

#include "game/art/Painter.h"

namespace game {

using engine::Color;
using engine::Vector2;

engine::Picture AppIcon(int size) {
    engine::Picture picture(size, size);
    Painter paint(picture);
    // Shapes are laid out on a 64-unit square and scaled to the picture.
    const float unit = static_cast<float>(size) / 64;
    const auto at = [unit](float x, float y) { return Vector2(x, y) * unit; };

    paint.RoundedRect(at(2, 2), at(62, 62), 13 * unit, Color(0.42f, 0.78f, 0.42f, 1));
    // The road bends from the bottom left towards the top right; a blue path runs along it.
    paint.Arc(at(64, 64), 40 * unit, 180, 270, 17 * unit, Color(0.98f, 0.86f, 0.7f, 1));
    paint.Arc(at(64, 64), 40 * unit, 185, 262, 5 * unit, Color(0.35f, 0.65f, 1, 0.85f));
    // An enemy at the end of the road and the runner on it.
    const Color enemy(0.93f, 0.3f, 0.32f, 1);
    paint.Circle(at(51, 12), 5 * unit, enemy);
    paint.RoundedRect(at(45.5f, 17), at(56.5f, 30), 4 * unit, enemy);
    const Color runner(0.2f, 0.45f, 0.95f, 1);
    paint.Circle(at(28, 28), 7 * unit, runner);
    paint.RoundedRect(at(21, 35.5f), at(35, 52), 6 * unit, runner);
    paint.Shade(0.12f);
    // The road runs out under the square's round corners: everything outside the square goes.
    engine::Picture square(size, size);
    Painter(square).RoundedRect(at(2, 2), at(62, 62), 13 * unit, Color(1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color color = picture.GetPixel(x, y);
            color.w *= square.GetPixel(x, y).w;
            picture.SetPixel(x, y, color);
        }
    return picture;
}

} // namespace game
