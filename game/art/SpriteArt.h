#pragma once

#include "engine/render/Picture.h"

namespace engine {
class RenderAssets;
}

namespace game {

class Painter;

/// Paints a gold coin seen from the front, the one the coin sprite shows, at any size.
void PaintCoin(Painter& paint, const engine::Vector2& center, float radius);

/// Adds the game's pictures, painted in code in one style (round shapes, soft shadows, bright flat
/// colours), to the assets: ground shadows, particles, coins, badges, emoji faces, the cursor and the
/// canvas panels, buttons and bars (nine-sliced, white, tinted by their images).
void AddSpriteArt(engine::RenderAssets& assets);

/// The scrolling texture of the path line: white chevrons pointing along the line on a see-through band
/// with white edges.
engine::Picture PathTexture();

} // namespace game
