#include "game/art/UiArt.h"

#include "engine/render/RenderAssets.h"
#include "game/art/Painter.h"
#include "game/art/SpriteArt.h"

#include <cmath>
#include <string>

namespace game {

namespace {

using engine::Color;
using engine::Picture;
using engine::Vector2;

/// A raised key in `face` colour: a darker lip below, a light sheen on top.
Picture Key(const Color& face, float radius = 30) {
    Picture picture(96, 96, Color(1, 1, 1, 0));
    Painter paint(picture);
    const Color lip(engine::Vector3(face) * 0.72f, 1);
    paint.RoundedRect(Vector2(2, 10), Vector2(94, 94), radius, Color(0, 0, 0, 0.18f));
    paint.RoundedRect(Vector2(2, 6), Vector2(94, 90), radius, lip);
    paint.RoundedRect(Vector2(2, 2), Vector2(94, 82), radius, face);
    paint.RoundedRect(Vector2(12, 8), Vector2(84, 30), 10, Color(1, 1, 1, 0.28f));
    return picture;
}

Picture Pill(const Color& color, const Color& edge) {
    Picture picture(64, 64, Color(1, 1, 1, 0));
    Painter paint(picture);
    paint.RoundedRect(Vector2(1), Vector2(63), 31, edge);
    paint.RoundedRect(Vector2(5), Vector2(59), 27, color);
    return picture;
}

Picture Dot(const Color& color, const Color& ring) {
    Picture picture(64, 64, Color(1, 1, 1, 0));
    Painter paint(picture);
    paint.Circle(Vector2(32), 30, ring);
    paint.Circle(Vector2(32), 24, color);
    return picture;
}

Picture Glow(const Color& color) {
    Picture picture(96, 96, Color(1, 1, 1, 0));
    Painter(picture).Glow(Vector2(48), 48, color, 1.2f);
    return picture;
}

/// A white gear on a dark round key.
Picture Gear() {
    Picture picture(96, 96, Color(1, 1, 1, 0));
    Painter paint(picture);
    const Color dark(0.12f, 0.14f, 0.25f, 0.75f), white(1);
    paint.Circle(Vector2(48), 46, Color(1, 1, 1, 0.9f));
    paint.Circle(Vector2(48), 42, dark);
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float angle = static_cast<float>(tooth) * 3.14159265f / 4;
        const Vector2 out(std::cos(angle), std::sin(angle));
        paint.Line(Vector2(48) + out * 14.0f, Vector2(48) + out * 31.0f, 11, white);
    }
    paint.Circle(Vector2(48), 22, white);
    paint.Circle(Vector2(48), 9, dark);
    return picture;
}

Picture Needle() {
    Picture picture(32, 128, Color(1, 1, 1, 0));
    Painter paint(picture);
    paint.RoundedRect(Vector2(8, 4), Vector2(24, 124), 8, Color(1));
    paint.RoundedRect(Vector2(11, 8), Vector2(21, 120), 5, Color(0.2f, 0.2f, 0.3f, 1));
    return picture;
}

Picture Hand() {
    Picture picture(96, 128, Color(1, 1, 1, 0));
    Painter paint(picture);
    const Color edge(0.2f, 0.25f, 0.35f, 1);
    paint.Circle(Vector2(46, 16), 14, Color(1, 1, 1, 0.5f));
    paint.RoundedRect(Vector2(32, 8), Vector2(60, 84), 14, edge);
    paint.RoundedRect(Vector2(14, 58), Vector2(88, 124), 26, edge);
    paint.RoundedRect(Vector2(36, 12), Vector2(56, 84), 10, Color(1, 0.88f, 0.76f, 1));
    paint.RoundedRect(Vector2(18, 62), Vector2(84, 120), 22, Color(1, 0.88f, 0.76f, 1));
    return picture;
}

/// A flexed arm, fist up: the strength upgrade's sign.
Picture Arm() {
    Picture picture(128, 128, Color(1, 1, 1, 0));
    Painter paint(picture);
    const Color edge(0.2f, 0.25f, 0.35f, 1), skin(1, 0.8f, 0.6f, 1), sleeve(0.95f, 0.3f, 0.35f, 1);
    // Every part twice: first swollen in the edge colour, then in its own, so the arm has one outline.
    const auto arm = [&](float grow, const Color& color) {
        paint.Line(Vector2(26, 102), Vector2(82, 100), 34 + grow, color);
        paint.Circle(Vector2(50, 80), 28 + grow * 0.5f, color);
        paint.Line(Vector2(84, 98), Vector2(93, 48), 30 + grow, color);
        paint.RoundedRect(Vector2(70, 10) - grow * 0.5f, Vector2(118, 56) + grow * 0.5f, 15 + grow * 0.5f,
                          color);
    };
    arm(8, edge);
    paint.RoundedRect(Vector2(4, 78), Vector2(34, 126), 10, edge);
    arm(0, skin);
    paint.RoundedRect(Vector2(8, 82), Vector2(30, 122), 7, sleeve);
    // The curled fingers and the thumb across them.
    for (const float y : {26.0f, 38.0f})
        paint.Line(Vector2(80, y), Vector2(96, y), 3, Color(engine::Vector3(edge), 0.6f));
    paint.RoundedRect(Vector2(68, 40), Vector2(100, 56), 8, edge);
    paint.RoundedRect(Vector2(72, 43), Vector2(97, 53), 5, skin);
    paint.Arc(Vector2(50, 80), 17, 200, 290, 5, Color(1, 1, 1, 0.7f));
    return picture;
}

/// Two stacks of coins seen from the side with one coin leaning on them: the free coins' sign.
Picture CoinPile() {
    Picture picture(128, 128, Color(1, 1, 1, 0));
    Painter paint(picture);
    const Color edge(0.45f, 0.28f, 0.05f, 1), side(0.9f, 0.6f, 0.08f, 1), top(1, 0.85f, 0.3f, 1);
    const auto stack = [&](float left, float right, float bottom, int coins) {
        for (int i = 0; i < coins; ++i) {
            const float y = bottom - 14 * static_cast<float>(i);
            paint.RoundedRect(Vector2(left - 3, y - 17), Vector2(right + 3, y + 3), 9, edge);
            paint.RoundedRect(Vector2(left, y - 14), Vector2(right, y), 7, side);
            paint.Line(Vector2(left + 7, y - 10), Vector2(right - 7, y - 10), 3, top);
        }
    };
    stack(64, 120, 120, 5);
    stack(8, 60, 122, 3);
    paint.Circle(Vector2(54, 82), 37, edge);
    PaintCoin(paint, Vector2(54, 82), 33);
    return picture;
}

/// A soft light along the edge of a rounded rectangle, brightest on the edge: nine-sliced so the glow
/// keeps its width on any offer.
Picture EdgeGlow() {
    Picture picture(96, 96, Color(1, 1, 1, 0));
    Painter paint(picture);
    for (int i = 0; i < 6; ++i)
        paint.Frame(Vector2(18), Vector2(78), 24, 4 + 5 * static_cast<float>(i), Color(1, 1, 1, 0.2f));
    paint.Frame(Vector2(18), Vector2(78), 24, 3, Color(1));
    return picture;
}

} // namespace

void AddUiArt(engine::RenderAssets& assets) {
    const Color green(0.3f, 0.82f, 0.35f, 1), orange(1, 0.6f, 0.2f, 1), blue(0.25f, 0.6f, 1, 1);
    const Color purple(0.62f, 0.4f, 0.95f, 1), white(1);
    assets.AddPicture("StartButtonImage", Key(green), 36);
    assets.AddPicture("ClaimButton", Key(green), 36);
    assets.AddPicture("RetryButton", Key(orange), 36);
    const Color shade(0.05f, 0.08f, 0.2f, 0.45f);
    assets.AddPicture("UpgradeStrengthButton", Key(blue, 26), 32);
    assets.AddPicture("FreeCoinButton", Key(purple, 26), 32);
    assets.AddPicture("StrengthIcon", Arm());
    assets.AddPicture("CoinPileIcon", CoinPile());
    assets.AddPicture("PricePlate", Pill(shade, Color(shade.x, shade.y, shade.z, 0)), 31);
    assets.AddPicture("OfferGlow", Glow(Color(1, 1, 0.7f, 1)));
    assets.AddPicture("OfferEdgeGlow", EdgeGlow(), 32);
    assets.AddPicture("OfferDisabled", Key(white, 26), 32);
    assets.AddPicture("CoinPill", Pill(Color(0.12f, 0.14f, 0.25f, 0.6f), Color(1, 1, 1, 0.9f)), 31);
    assets.AddPicture("DebugPanel", Key(white), 36);
    assets.AddPicture("SettingsButton", Gear());
    assets.AddPicture("SettingsBackdrop", Picture(4, 4, white));
    assets.AddPicture("SettingsBox", Key(white), 36);
    for (const char* name : {"EffectsToggle", "MusicToggle", "HapticsToggle"})
        assets.AddPicture(name, Key(blue, 26), 32);
    assets.AddPicture("SettingsCloseButton", Key(orange), 36);
    for (const char* name :
         {"DebugOpenButton", "DebugCloseButton", "DebugGetCoinButton", "DebugDeleteDataButton"})
        assets.AddPicture(name, Key(Color(0.45f, 0.5f, 0.65f, 1)), 36);
    assets.AddPicture("MeterBack", Pill(Color(0.12f, 0.14f, 0.25f, 0.55f), Color(1, 1, 1, 0.9f)), 31);
    assets.AddPicture("MeterFill", Pill(Color(1, 0.75f, 0.2f, 1), Color(1, 0.75f, 0.2f, 0)), 31);
    assets.AddPicture("MeterHandle", Dot(Color(1, 0.75f, 0.2f, 1), white));
    assets.AddPicture("BigModeBar", Pill(purple, white), 31);
    assets.AddPicture("LevelIndex", Dot(green, white));
    assets.AddPicture("ProgressDot", Dot(Color(1, 1, 1, 0.9f), Color(0.16f, 0.18f, 0.28f, 0.4f)));
    assets.AddPicture("TutorialHand", Hand());
    // The multiplier bar's seven segments run from the small factors at the edges to the big one in the
    // middle, mirrored as their factors are.
    const Color segments[] = {Color(0.3f, 0.7f, 1, 1), Color(0.35f, 0.85f, 0.4f, 1), Color(1, 0.8f, 0.2f, 1),
                              Color(0.95f, 0.3f, 0.35f, 1)};
    for (int i = 0; i < 7; ++i)
        assets.AddPicture("MultiplierSegment" + std::to_string(i), Key(segments[std::min(i, 6 - i)], 12), 16);
    assets.AddPicture("MultiplierHighlight", Glow(Color(1, 1, 1, 0.9f)));
    assets.AddPicture("MultiplierNeedle", Needle());
}

} // namespace game
