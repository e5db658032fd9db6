#include "game/art/UiArt.h"

#include "engine/render/RenderAssets.h"
#include "game/art/Painter.h"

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

} // namespace

void AddUiArt(engine::RenderAssets& assets) {
    const Color green(0.3f, 0.82f, 0.35f, 1), orange(1, 0.6f, 0.2f, 1), blue(0.25f, 0.6f, 1, 1);
    const Color purple(0.62f, 0.4f, 0.95f, 1), white(1);
    assets.AddPicture("StartButtonImage", Key(green), 36);
    assets.AddPicture("ClaimButton", Key(green), 36);
    assets.AddPicture("RetryButton", Key(orange), 36);
    assets.AddPicture("UpgradeStrengthButton", Key(blue, 26), 32);
    assets.AddPicture("FreeCoinButton", Key(Color(1, 0.78f, 0.2f, 1), 26), 32);
    assets.AddPicture("OfferGlow", Glow(Color(1, 1, 0.7f, 1)));
    assets.AddPicture("OfferEdgeGlow", Glow(Color(1, 1, 1, 1)));
    assets.AddPicture("OfferDisabled", Key(white, 26), 32);
    assets.AddPicture("DebugPanel", Key(white), 36);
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
