#pragma once

#include "engine/render/Picture.h"

namespace engine {
class RenderAssets;
}

namespace game {

/// Adds the game's pictures, painted in code in one style (round shapes, soft shadows, bright flat
/// colours), to the assets: ground shadows, particles, coins, badges, emoji faces, the cursor and the
/// canvas panels, buttons and bars (nine-sliced, white, tinted by their images).
void AddSpriteArt(engine::RenderAssets& assets);

/// The scrolling texture of the path line: soft-edged white chevrons pointing along the line.
engine::Picture PathTexture();

} // namespace game
