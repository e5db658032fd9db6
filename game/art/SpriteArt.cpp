/*
 * Paints small pictures in memory and registers them with the render assets under fixed names.
 * Each helper creates a blank picture, wraps it in a Painter that draws into it, lays shapes from
 * back to front and returns the picture by value. AddSpriteArt runs the helpers and adds a slice
 * border for pictures that stretch; PathTexture hands its picture straight to the caller.
 * PaintCoin draws into a painter the caller supplies, so other pictures can reuse the coin. In
 * these coordinates y grows downward.
 */
#include "game/art/SpriteArt.h"

#include "engine/render/RenderAssets.h"
#include "game/art/Painter.h"
#include "game/art/Palette.h"

namespace game {

namespace {

using engine::Color;
using engine::Picture;
using engine::Vector2;

Picture Soft(int size, float power) {
    Picture picture(size, size, palette::Clear);
    Painter(picture).Glow(Vector2(size * 0.5f), size * 0.5f, palette::White, power);
    return picture;
}

Picture Shadow() {
    Picture picture(64, 64, palette::Transparent);
    Painter(picture).Glow(Vector2(32), 32, palette::DropShadow, 1.2f);
    return picture;
}

Picture Disc() {
    Picture picture(64, 64, palette::Clear);
    Painter(picture).Circle(Vector2(32), 28, palette::White);
    return picture;
}

Picture StarPicture() {
    Picture picture(64, 64, palette::Clear);
    Painter paint(picture);
    paint.Star(Vector2(32, 33), 30, 13, 5, palette::StarRim);
    paint.Star(Vector2(32, 33), 25, 10, 5, palette::White);
    return picture;
}

Picture Coin() {
    Picture picture(64, 64, palette::Clear);
    Painter paint(picture);
    PaintCoin(paint, Vector2(32), 29);
    return picture;
}

Picture Rounded(int width, int height, float radius, float shade) {
    Picture picture(width, height, palette::Clear);
    Painter paint(picture);
    paint.RoundedRect(Vector2(1), Vector2(width - 1, height - 1), radius, palette::White);
    if (shade > 0) paint.Shade(shade);
    return picture;
}

Picture Button() {
    // A raised key: a darker lip under a lighter face; white so the image colour tints it.
    Picture picture(96, 96, palette::Clear);
    Painter paint(picture);
    // The face ends at y 86 and this lip at 94, so 8 pixels of lip stay visible below it.
    paint.RoundedRect(Vector2(2, 8), Vector2(94, 94), 30, palette::ButtonLip);
    paint.RoundedRect(Vector2(2, 2), Vector2(94, 86), 30, palette::White);
    paint.RoundedRect(Vector2(14, 10), Vector2(82, 30), 10, palette::ButtonSheen);
    return picture;
}

Picture Badge() {
    Picture picture(128, 80, palette::Clear);
    Painter paint(picture);
    paint.RoundedRect(Vector2(2), Vector2(126, 78), 30, palette::BadgeRim);
    // Inset 4 at the left, top and right but 6 at the bottom, which makes the lower rim heavier.
    paint.RoundedRect(Vector2(6), Vector2(122, 72), 26, palette::White);
    return picture;
}

/// A yellow face with an outline; `mood` picks the eyes and mouth.
Picture Emoji(int mood) {
    Picture picture(128, 128, palette::Clear);
    Painter paint(picture);
    const Vector2 c(64);
    // Nested discs leave a white rim 6 wide (60 to 54) and an outline 4 wide (54 to 50).
    paint.Circle(c, 60, palette::White);
    paint.Circle(c, 54, palette::EmojiOutline);
    paint.Circle(c, 50, palette::EmojiYellow);
    paint.Circle(c + Vector2(-12, -18), 22, palette::EmojiShine);
    const Color dark = palette::EmojiOutline;
    switch (mood) {
    case 0: // happy: round eyes, wide smile
        paint.Circle(c + Vector2(-18, -12), 7, dark);
        paint.Circle(c + Vector2(18, -12), 7, dark);
        // Angles run from +x toward +y, so 20 to 160 passes through the bottom of the circle and
        // curves as a smile; 215 to 325 passes through the top, as a frown.
        paint.Arc(c + Vector2(0, 6), 24, 20, 160, 7, dark);
        break;
    case 1: // laugh: shut eyes, open mouth
        paint.Arc(c + Vector2(-18, -8), 9, 200, 340, 6, dark);
        paint.Arc(c + Vector2(18, -8), 9, 200, 340, 6, dark);
        paint.Circle(c + Vector2(0, 18), 18, dark);
        paint.Circle(c + Vector2(0, 26), 10, palette::EmojiMouth);
        // Hides the top of the mouth disc, which spans y 0 to 36, leaving an opening with a flat
        // upper edge from 16 down. It must follow the mouth's two discs.
        paint.RoundedRect(c + Vector2(-19, 0), c + Vector2(19, 16), 2, palette::EmojiYellow);
        break;
    case 2: // sad: small eyes, frown
        paint.Circle(c + Vector2(-18, -10), 6, dark);
        paint.Circle(c + Vector2(18, -10), 6, dark);
        paint.Line(c + Vector2(-28, -26), c + Vector2(-12, -22), 5, dark);
        paint.Line(c + Vector2(28, -26), c + Vector2(12, -22), 5, dark);
        paint.Arc(c + Vector2(0, 38), 20, 215, 325, 7, dark);
        break;
    default: // cry: frown and a tear
        paint.Arc(c + Vector2(-18, -8), 9, 20, 160, 6, dark);
        paint.Arc(c + Vector2(18, -8), 9, 20, 160, 6, dark);
        paint.Arc(c + Vector2(0, 40), 18, 215, 325, 7, dark);
        paint.Circle(c + Vector2(-22, 14), 8, palette::EmojiTear);
        paint.Line(c + Vector2(-22, 2), c + Vector2(-22, 12), 8, palette::EmojiTear);
        break;
    }
    return picture;
}

Picture Cursor(bool down) {
    Picture picture(64, 64, palette::Clear);
    Painter paint(picture);
    paint.Circle(Vector2(32), 26, palette::CursorShadow);
    if (down) paint.Circle(Vector2(32), 22, palette::CursorPressed);
    // Last, so the ring covers the rim of the pressed disc, which has the same radius.
    paint.Ring(Vector2(32), 22, 5, palette::White);
    return picture;
}

} // namespace

void PaintCoin(Painter& paint, const Vector2& center, float radius) {
    // Laid out on a coin of radius 29 and scaled from there.
    const float k = radius / 29;
    const auto at = [&](float x, float y) { return center + Vector2(x, y) * k; };
    // The underside reaches 30 below the centre and the gold only 27, so a 3-unit edge shows under
    // the coin. Both scale with k: radius 33 gives k about 1.14.
    paint.Circle(at(0, 1), 29 * k, palette::CoinUnderside);
    paint.Circle(at(0, -1), 28 * k, palette::CoinGold);
    paint.Ring(at(0, -1), 20 * k, 3 * k, palette::CoinRing);
    paint.RoundedRect(at(-4, -13), at(4, 11), 3 * k, palette::CoinMark);
    paint.Circle(at(-10, -12), 5 * k, palette::Glint);
}

void AddSpriteArt(engine::RenderAssets& assets) {
    assets.AddPicture("Shadow", Shadow(), 0, true);
    assets.AddPicture("Circle", Disc());
    assets.AddPicture("Dust", Soft(64, 1.6f));
    assets.AddPicture("Glow", Soft(64, 2.5f));
    assets.AddPicture("Star", StarPicture());
    assets.AddPicture("Coin", Coin());
    assets.AddPicture("Badge", Badge());
    assets.AddPicture("BadgeShadow", Badge());
    assets.AddPicture("EmojiHappy", Emoji(0));
    assets.AddPicture("EmojiLaugh", Emoji(1));
    assets.AddPicture("EmojiSad", Emoji(2));
    assets.AddPicture("EmojiCry", Emoji(3));
    assets.AddPicture("CursorDown", Cursor(true));
    assets.AddPicture("CursorUp", Cursor(false));
    // The border has to cover the rounded corner, or stretching would distort it: inset 1 plus
    // radius 34 is 35, within 36. Pill's 31 on each side leaves 2 of its 64 pixels to stretch.
    assets.AddPicture("Panel", Rounded(96, 96, 34, 0), 36);
    assets.AddPicture("Button", Button(), 36);
    assets.AddPicture("Pill", Rounded(64, 64, 30, 0), 31);
}

Picture PathTexture() {
    // One chevron per texture width, pointing toward +u (along the line), on a see-through blue band
    // with solid white edges: it reads on the pale road without hiding it.
    Picture picture(64, 64, palette::Clear);
    Painter paint(picture);
    // Runs 8 pixels past both sides so that the band's ends fall outside the picture and the
    // repeats join without a seam.
    paint.RoundedRect(Vector2(-8, 4), Vector2(72, 60), 0, palette::PathBand);
    for (const float y : {5.0f, 59.0f})
        paint.Line(Vector2(-8, y), Vector2(72, y), 6, palette::PathChevron);
    // Both strokes meet at (42, 32), halfway up the picture, and stay clear of the sides, so no
    // chevron is cut where the texture repeats.
    paint.Line(Vector2(18, 17), Vector2(42, 32), 10, palette::PathChevron);
    paint.Line(Vector2(42, 32), Vector2(18, 47), 10, palette::PathChevron);
    picture.repeat = true;
    return picture;
}

} // namespace game
