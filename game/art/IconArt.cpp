#include "game/art/IconArt.h"

#include "game/art/Painter.h"
#include "game/art/Palette.h"

namespace game {

using engine::Color;
using engine::Vector2;

engine::Picture AppIcon(int size) {
    engine::Picture picture(size, size);
    Painter paint(picture);
    // Shapes are laid out on a 64-unit square and scaled to the picture.
    const float unit = static_cast<float>(size) / 64;
    const auto at = [unit](float x, float y) { return Vector2(x, y) * unit; };

    paint.RoundedRect(at(2, 2), at(62, 62), 13 * unit, palette::IconGrass);
    // The road bends from the bottom left towards the top right; a blue path runs along it.
    paint.Arc(at(64, 64), 40 * unit, 180, 270, 17 * unit, palette::IconRoad);
    paint.Arc(at(64, 64), 40 * unit, 185, 262, 5 * unit, palette::IconPath);
    // An enemy at the end of the road and the runner on it.
    paint.Circle(at(51, 12), 5 * unit, palette::IconEnemy);
    paint.RoundedRect(at(45.5f, 17), at(56.5f, 30), 4 * unit, palette::IconEnemy);
    paint.Circle(at(28, 28), 7 * unit, palette::IconRunner);
    paint.RoundedRect(at(21, 35.5f), at(35, 52), 6 * unit, palette::IconRunner);
    paint.Shade(0.12f);
    // The road runs out under the square's round corners: everything outside the square goes.
    engine::Picture square(size, size);
    Painter(square).RoundedRect(at(2, 2), at(62, 62), 13 * unit, palette::White);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color color = picture.GetPixel(x, y);
            color.w *= square.GetPixel(x, y).w;
            picture.SetPixel(x, y, color);
        }
    return picture;
}

} // namespace game
