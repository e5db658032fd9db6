#pragma once

namespace engine {
class RenderAssets;
}

namespace game {

/// Adds the pictures of the screens, by the names their images use: candy-coloured raised buttons
/// (start, claim, retry, the shop's offers), the strength meter, the level progress dots, the multiplier
/// segments and needle, the tutorial hand and the big-mode bar. All nine-sliced where they stretch.
void AddUiArt(engine::RenderAssets& assets);

} // namespace game
