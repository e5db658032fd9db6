/*
 * Paints the pictures of the screens' buttons, meters and signs and registers them under the names
 * their images use. A few shape makers, chiefly Key, Pill, Dot and Glow, take colours and serve
 * several names, while the hand, arm, gear and coin pile are single drawings. The makers paint
 * onto a cleared picture from back to front, so an outline goes down before the smaller fill that
 * leaves its rim showing. AddUiArt adds a slice border where a picture stretches, and that number
 * depends on the corner radius.
 */
#include "game/art/UiArt.h"

#include "engine/render/RenderAssets.h"
#include "game/art/Painter.h"
#include "game/art/Palette.h"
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
    Picture picture(96, 96, palette::Clear);
    Painter paint(picture);
    const Color lip(engine::Vector3(face) * 0.72f, 1);
    paint.RoundedRect(Vector2(2, 10), Vector2(94, 94), radius, palette::KeyShadow);
    paint.RoundedRect(Vector2(2, 6), Vector2(94, 90), radius, lip);
    // The bottoms at 82, 90 and 94 leave 8 pixels of lip and 4 of shadow below the face.
    paint.RoundedRect(Vector2(2, 2), Vector2(94, 82), radius, face);
    paint.RoundedRect(Vector2(12, 8), Vector2(84, 30), 10, palette::KeySheen);
    return picture;
}

// The 4-pixel rim comes from insets 1 and 5, and the radii 31 and 27 differ by the same 4 to keep
// it even around the corners.
Picture Pill(const Color& color, const Color& edge) {
    Picture picture(64, 64, palette::Clear);
    Painter paint(picture);
    paint.RoundedRect(Vector2(1), Vector2(63), 31, edge);
    paint.RoundedRect(Vector2(5), Vector2(59), 27, color);
    return picture;
}

Picture Dot(const Color& color, const Color& ring) {
    Picture picture(64, 64, palette::Clear);
    Painter paint(picture);
    paint.Circle(Vector2(32), 30, ring);
    paint.Circle(Vector2(32), 24, color);
    return picture;
}

Picture Glow(const Color& color) {
    Picture picture(96, 96, palette::Clear);
    Painter(picture).Glow(Vector2(48), 48, color, 1.2f);
    return picture;
}

/// A white gear on a dark round key.
Picture Gear() {
    Picture picture(96, 96, palette::Clear);
    Painter paint(picture);
    paint.Circle(Vector2(48), 46, palette::HudRim);
    paint.Circle(Vector2(48), 42, palette::GearFace);
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float angle = static_cast<float>(tooth) * 3.14159265f / 4;
        const Vector2 out(std::cos(angle), std::sin(angle));
        // Eight teeth, 45 degrees apart. Each starts at 14, under the hub of radius 22 painted
        // next, so no gap shows where they join.
        paint.Line(Vector2(48) + out * 14.0f, Vector2(48) + out * 31.0f, 11, palette::White);
    }
    paint.Circle(Vector2(48), 22, palette::White);
    paint.Circle(Vector2(48), 9, palette::GearFace);
    return picture;
}

Picture Needle() {
    Picture picture(32, 128, palette::Clear);
    Painter paint(picture);
    paint.RoundedRect(Vector2(8, 4), Vector2(24, 124), 8, palette::White);
    paint.RoundedRect(Vector2(11, 8), Vector2(21, 120), 5, palette::NeedleInk);
    return picture;
}

Picture Hand() {
    Picture picture(96, 128, palette::Clear);
    Painter paint(picture);
    paint.Circle(Vector2(46, 16), 14, palette::TouchLight);
    // Both ink shapes come before both skin shapes: the finger's skin overlaps the palm from y 62
    // to 84, which erases the ink line between them.
    paint.RoundedRect(Vector2(32, 8), Vector2(60, 84), 14, palette::SignInk);
    paint.RoundedRect(Vector2(14, 58), Vector2(88, 124), 26, palette::SignInk);
    paint.RoundedRect(Vector2(36, 12), Vector2(56, 84), 10, palette::HandSkin);
    paint.RoundedRect(Vector2(18, 62), Vector2(84, 120), 22, palette::HandSkin);
    return picture;
}

/// A flexed arm, fist up: the strength upgrade's sign.
Picture Arm() {
    Picture picture(128, 128, palette::Clear);
    Painter paint(picture);
    const Color& edge = palette::SignInk;
    const Color& skin = palette::ArmSkin;
    // Every part twice: first swollen in the edge colour, then in its own, so the arm has one outline.
    const auto arm = [&](float grow, const Color& color) {
        // Each part must grow by half of grow on every side. With grow 8 a line widens by 8, 4 a
        // side, the disc gains 4 in radius and the fist 4 on each edge, so the outline is 4 wide
        // throughout.
        paint.Line(Vector2(26, 102), Vector2(82, 100), 34 + grow, color);
        paint.Circle(Vector2(50, 80), 28 + grow * 0.5f, color);
        paint.Line(Vector2(84, 98), Vector2(93, 48), 30 + grow, color);
        paint.RoundedRect(Vector2(70, 10) - grow * 0.5f, Vector2(118, 56) + grow * 0.5f, 15 + grow * 0.5f,
                          color);
    };
    arm(8, edge);
    // Between the two passes, so the arm's skin covers the cuff's edge where they overlap; the
    // sleeve colour then goes on top.
    paint.RoundedRect(Vector2(4, 78), Vector2(34, 126), 10, edge);
    arm(0, skin);
    paint.RoundedRect(Vector2(8, 82), Vector2(30, 122), 7, palette::ArmSleeve);
    // The curled fingers and the thumb across them.
    for (const float y : {26.0f, 38.0f})
        paint.Line(Vector2(80, y), Vector2(96, y), 3, palette::Alpha(edge, 0.6f));
    paint.RoundedRect(Vector2(68, 40), Vector2(100, 56), 8, edge);
    paint.RoundedRect(Vector2(72, 43), Vector2(97, 53), 5, skin);
    paint.Arc(Vector2(50, 80), 17, 200, 290, 5, palette::Glint);
    return picture;
}

/// Two stacks of coins seen from the side with one coin leaning on them: the free coins' sign.
Picture CoinPile() {
    Picture picture(128, 128, palette::Clear);
    Painter paint(picture);
    const Color& edge = palette::CoinStackEdge;
    const auto stack = [&](float left, float right, float bottom, int coins) {
        for (int i = 0; i < coins; ++i) {
            // Coins stack upward 14 apart, but each edge box is 20 high. A new coin's edge reaches
            // down to y - 11 of the one below and covers its top 3 pixels, leaving one dark line
            // between coins.
            const float y = bottom - 14 * static_cast<float>(i);
            paint.RoundedRect(Vector2(left - 3, y - 17), Vector2(right + 3, y + 3), 9, edge);
            paint.RoundedRect(Vector2(left, y - 14), Vector2(right, y), 7, palette::CoinStackSide);
            paint.Line(Vector2(left + 7, y - 10), Vector2(right - 7, y - 10), 3, palette::CoinStackTop);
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
    Picture picture(96, 96, palette::Clear);
    Painter paint(picture);
    // The frames widen from 4 to 29 on the same edge. Near the edge all six overlap and the haze
    // adds up; further out fewer reach, so the light fades.
    for (int i = 0; i < 6; ++i)
        paint.Frame(Vector2(18), Vector2(78), 24, 4 + 5 * static_cast<float>(i), palette::OfferEdgeHaze);
    paint.Frame(Vector2(18), Vector2(78), 24, 3, palette::White);
    return picture;
}

} // namespace

// Multiplier segment i takes colour min(i, 6 - i), which runs 0, 1, 2, 3, 2, 1, 0, so four colours
// serve all seven.
void AddUiArt(engine::RenderAssets& assets) {
    using namespace palette;
    // The border covers the inset of 2 plus the corner radius: 32 of 36 here, 28 of 32 for radius
    // 26 and 14 of 16 for the segments. Change the radius and border together.
    assets.AddPicture("StartButtonImage", Key(KeyGreen), 36);
    assets.AddPicture("ClaimButton", Key(KeyGreen), 36);
    assets.AddPicture("RetryButton", Key(KeyOrange), 36);
    assets.AddPicture("UpgradeStrengthButton", Key(KeyBlue, 26), 32);
    assets.AddPicture("FreeCoinButton", Key(KeyPurple, 26), 32);
    assets.AddPicture("StrengthIcon", Arm());
    assets.AddPicture("CoinPileIcon", CoinPile());
    assets.AddPicture("PricePlate", Pill(PricePlate, Alpha(PricePlate, 0)), 31);
    assets.AddPicture("OfferGlow", Glow(OfferGlow));
    assets.AddPicture("OfferEdgeGlow", EdgeGlow(), 32);
    assets.AddPicture("OfferDisabled", Key(White, 26), 32);
    assets.AddPicture("CoinPill", Pill(HudPill, HudRim), 31);
    assets.AddPicture("DebugPanel", Key(White), 36);
    assets.AddPicture("SettingsButton", Gear());
    assets.AddPicture("SettingsBackdrop", Picture(4, 4, White));
    assets.AddPicture("SettingsBox", Key(White), 36);
    for (const char* name : {"EffectsToggle", "MusicToggle", "HapticsToggle"})
        assets.AddPicture(name, Key(KeyBlue, 26), 32);
    assets.AddPicture("SettingsCloseButton", Key(KeyOrange), 36);
    for (const char* name :
         {"DebugOpenButton", "DebugCloseButton", "DebugGetCoinButton", "DebugDeleteDataButton"})
        assets.AddPicture(name, Key(KeyDebug), 36);
    assets.AddPicture("MeterBack", Pill(HudPill, HudRim), 31);
    assets.AddPicture("MeterFill", Pill(MeterGold, Alpha(MeterGold, 0)), 31);
    assets.AddPicture("MeterHandle", Dot(MeterGold, White));
    assets.AddPicture("BigModeBar", Pill(BigModeBar, White), 31);
    assets.AddPicture("LevelIndex", Dot(LevelDot, White));
    assets.AddPicture("ProgressDot", Dot(ProgressDot, ProgressDotRing));
    assets.AddPicture("TutorialHand", Hand());
    // The multiplier bar's seven segments, mirrored about the middle as their factors are.
    for (int i = 0; i < 7; ++i)
        assets.AddPicture("MultiplierSegment" + std::to_string(i),
                          Key(MultiplierSegments[std::min(i, 6 - i)], 12), 16);
    assets.AddPicture("MultiplierHighlight", Glow(MultiplierHighlight));
    assets.AddPicture("MultiplierNeedle", Needle());
}

} // namespace game
