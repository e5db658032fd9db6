#pragma once

#include "engine/core/Math.h"

/// Every colour the game paints with, by what it paints. Recolour a thing here; a new look takes new
/// entries beside its kin. Two things that happen to share a colour keep an entry each, so that one can
/// change without the other. Colours that change with play (the strength gradient) are game data instead.
namespace game::palette {

using engine::Color;

/// The same colour at another opacity.
constexpr Color Alpha(const Color& color, float alpha) {
    return Color(color.x, color.y, color.z, alpha);
}

// Neutrals.
/// Shows a picture or a mesh as painted; also the paper of pictures that their renderer tints.
inline constexpr Color White{1, 1, 1, 1};
/// The blank of a picture, and an image that fades in: white at no opacity, so soft edges thin out to
/// their own colour instead of greying.
inline constexpr Color Clear = Alpha(White, 0);
/// Nothing at all: the blank under a shadow, a surface that only catches taps.
inline constexpr Color Transparent{0, 0, 0, 0};
/// The night blue under the heads-up display and on the gear.
inline constexpr Color Navy{0.12f, 0.14f, 0.25f, 1};

// The stage.
inline constexpr Color Sky{0.55f, 0.82f, 1.0f, 1};
inline constexpr Color Grass{0.49f, 0.83f, 0.45f, 1};
inline constexpr Color Road{0.64f, 0.68f, 0.84f, 1};
inline constexpr Color Kerb{0.98f, 0.55f, 0.42f, 1};
inline constexpr Color ObstacleRed{0.95f, 0.25f, 0.3f, 1};
inline constexpr Color ObstacleWhite{1, 1, 1, 1};
inline constexpr Color ObstacleCap{0.3f, 0.25f, 0.35f, 1};
inline constexpr Color Bark{0.55f, 0.36f, 0.22f, 1};
inline constexpr Color Leaves{0.3f, 0.7f, 0.35f, 1};
inline constexpr Color LeavesLit{0.36f, 0.78f, 0.4f, 1};
inline constexpr Color Rock{0.75f, 0.74f, 0.8f, 1};
inline constexpr Color FinishDark{0.15f, 0.15f, 0.2f, 1};
inline constexpr Color FinishLight{1, 1, 1, 1};
/// The path line: a see-through blue band with white chevrons and edges, a little see-through as a whole.
inline constexpr Color PathBand{0.2f, 0.42f, 1, 0.45f};
inline constexpr Color PathChevron{1, 1, 1, 1};
inline constexpr Color PathTint{1, 1, 1, 0.95f};

// Pickups: the item over the pad; the pad is drawn from it.
inline constexpr Color PickupUnits{0.25f, 0.6f, 1, 1};
inline constexpr Color PickupStrength{0.35f, 0.85f, 0.35f, 1};
inline constexpr Color PickupBig{0.75f, 0.4f, 1, 1};

// Characters. Body parts painted white take the strength colour whole; greyer ones take it darker.
inline constexpr Color Body{1, 1, 1, 1};
inline constexpr Color BodyUnder{0.82f, 0.82f, 0.82f, 1};
inline constexpr Color EyeWhite{1, 1, 1, 1};
/// Pupils and brows.
inline constexpr Color EyeDark{0.12f, 0.12f, 0.18f, 1};
/// The enemies' trousers, boots and helmet: never tinted, so they read the same at any strength.
inline constexpr Color EnemyOutfit{0.16f, 0.14f, 0.2f, 1};
inline constexpr Color Horn{0.96f, 0.9f, 0.76f, 1};
/// A dead character's body.
inline constexpr Color DeadGrey{0.5f, 0.5f, 0.5f, 1};

// Strength badges and pickup labels over the stage.
/// The badge's rim, a shade of the white face, so both take the strength colour.
inline constexpr Color BadgeRim{0.8f, 0.8f, 0.8f, 1};
inline constexpr Color BadgeShadow{0.1f, 0.1f, 0.2f, 0.35f};
inline constexpr Color BadgeText{1, 1, 1, 1};
inline constexpr Color BadgeTextOutline{0.1f, 0.1f, 0.2f, 0.55f};
inline constexpr Color LabelText{1, 1, 1, 1};
inline constexpr Color LabelOutline{0.15f, 0.2f, 0.35f, 0.8f};

// Particles.
inline constexpr Color Dust{0.95f, 0.9f, 0.8f, 0.7f};
inline constexpr Color DizzyStar{1, 0.9f, 0.25f, 1};
inline constexpr Color Burst{1, 0.85f, 0.35f, 1};
inline constexpr Color Sparkle{0.5f, 1, 0.5f, 1};
/// Flying coins keep the coin's own colours.
inline constexpr Color CoinSpray{1, 1, 1, 1};

// Sprites.
inline constexpr Color DropShadow{0.05f, 0.1f, 0.2f, 1};
/// The star's rim, a shade of its white face, so both take the effect's colour.
inline constexpr Color StarRim{0.85f, 0.85f, 0.85f, 1};
/// The lip and sheen of the plain white button that its image tints.
inline constexpr Color ButtonLip{0.72f, 0.72f, 0.72f, 1};
inline constexpr Color ButtonSheen{1, 1, 1, 0.5f};
inline constexpr Color CursorShadow{0, 0, 0, 0.25f};
inline constexpr Color CursorPressed{1, 1, 1, 0.9f};
inline constexpr Color EmojiOutline{0.25f, 0.16f, 0.08f, 1};
inline constexpr Color EmojiYellow{1.0f, 0.83f, 0.22f, 1};
inline constexpr Color EmojiShine{1, 0.93f, 0.55f, 0.6f};
inline constexpr Color EmojiMouth{0.95f, 0.35f, 0.35f, 1};
inline constexpr Color EmojiTear{0.35f, 0.7f, 1, 1};
/// The dark outline of the drawn signs: hands and the flexed arm.
inline constexpr Color SignInk{0.2f, 0.25f, 0.35f, 1};
/// A spot of light on something shiny.
inline constexpr Color Glint{1, 1, 1, 0.7f};

// Coins, on their own and stacked.
inline constexpr Color CoinGold{1.0f, 0.78f, 0.15f, 1};
inline constexpr Color CoinUnderside{0.85f, 0.55f, 0.05f, 1};
inline constexpr Color CoinRing{0.92f, 0.62f, 0.08f, 1};
inline constexpr Color CoinMark{1.0f, 0.93f, 0.55f, 1};
inline constexpr Color CoinStackEdge{0.45f, 0.28f, 0.05f, 1};
inline constexpr Color CoinStackSide{0.9f, 0.6f, 0.08f, 1};
inline constexpr Color CoinStackTop{1, 0.85f, 0.3f, 1};

// Keys (the raised buttons) and their colours by job.
inline constexpr Color KeyShadow{0, 0, 0, 0.18f};
inline constexpr Color KeySheen{1, 1, 1, 0.28f};
/// Go: start and claim.
inline constexpr Color KeyGreen{0.3f, 0.82f, 0.35f, 1};
/// Again or away: retry and close.
inline constexpr Color KeyOrange{1, 0.6f, 0.2f, 1};
/// The shop's strength offer and the settings' switches.
inline constexpr Color KeyBlue{0.25f, 0.6f, 1, 1};
/// The shop's free-coin offer.
inline constexpr Color KeyPurple{0.62f, 0.4f, 0.95f, 1};
inline constexpr Color KeyDebug{0.45f, 0.5f, 0.65f, 1};

// The heads-up display and the menu's pictures.
/// The dark see-through pills behind the coin total and the strength meter.
inline constexpr Color HudPill = Alpha(Navy, 0.6f);
/// The pale rim round a pill or the gear.
inline constexpr Color HudRim{1, 1, 1, 0.9f};
inline constexpr Color GearFace = Alpha(Navy, 0.75f);
inline constexpr Color MeterGold{1, 0.75f, 0.2f, 1};
inline constexpr Color BigModeBar{0.62f, 0.4f, 0.95f, 1};
inline constexpr Color LevelDot{0.3f, 0.82f, 0.35f, 1};
inline constexpr Color ProgressDot{1, 1, 1, 0.9f};
inline constexpr Color ProgressDotRing{0.16f, 0.18f, 0.28f, 0.4f};
inline constexpr Color PricePlate{0.05f, 0.08f, 0.2f, 0.45f};
inline constexpr Color OfferGlow{1, 1, 0.7f, 1};
inline constexpr Color OfferEdgeHaze{1, 1, 1, 0.2f};
inline constexpr Color HandSkin{1, 0.88f, 0.76f, 1};
/// The light on the screen where the tutorial's finger touches it.
inline constexpr Color TouchLight{1, 1, 1, 0.5f};
inline constexpr Color ArmSkin{1, 0.8f, 0.6f, 1};
inline constexpr Color ArmSleeve{0.95f, 0.3f, 0.35f, 1};
inline constexpr Color NeedleInk{0.2f, 0.2f, 0.3f, 1};
inline constexpr Color MultiplierHighlight{1, 1, 1, 0.9f};
/// The multiplier bar's segments, from the small factors at its ends to the big one in its middle.
inline constexpr Color MultiplierSegments[] = {
    {0.3f, 0.7f, 1, 1}, {0.35f, 0.85f, 0.4f, 1}, {1, 0.8f, 0.2f, 1}, {0.95f, 0.3f, 0.35f, 1}};

// The screens, as their images and texts tint the pictures above.
inline constexpr Color TutorialTouch{1, 1, 1, 0.8f};
inline constexpr Color OfferDisabledVeil{0.3f, 0.3f, 0.32f, 0.65f};
inline constexpr Color OfferLevelText{1, 0.9f, 0.45f, 1};
/// An offer's price, and the flash it gives when the offer is refused.
inline constexpr Color PriceText{1, 1, 1, 1};
inline constexpr Color PriceRefused{1, 0, 0, 1};
inline constexpr Color SettingsVeil{0, 0, 0, 0.55f};
inline constexpr Color SettingsPanel{0.16f, 0.18f, 0.3f, 0.96f};
inline constexpr Color GameOverVeil{0.05f, 0.07f, 0.16f, 0.6f};
inline constexpr Color FailedText{1, 0.42f, 0.38f, 1};
inline constexpr Color CompleteVeil{0.35f, 0.55f, 1, 0.22f};
inline constexpr Color CompleteShine{1, 0.85f, 0.4f, 0.55f};
inline constexpr Color Headline{1, 0.85f, 0.25f, 1};
inline constexpr Color DebugPanel{0, 0, 0, 0.8f};
/// The line that names a level file's problem.
inline constexpr Color ProblemText{0.85f, 0.1f, 0.1f, 1};
/// The overlay that hides a scene change: always white, only its opacity moves.
inline constexpr Color Fade{1, 1, 1, 1};

// The app's icon, a flat drawing of the game.
inline constexpr Color IconGrass{0.42f, 0.78f, 0.42f, 1};
inline constexpr Color IconRoad{0.98f, 0.86f, 0.7f, 1};
inline constexpr Color IconPath{0.35f, 0.65f, 1, 0.85f};
inline constexpr Color IconEnemy{0.93f, 0.3f, 0.32f, 1};
inline constexpr Color IconRunner{0.2f, 0.45f, 0.95f, 1};

} // namespace game::palette
