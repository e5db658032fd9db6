#pragma once

#include "engine/render/Picture.h"

namespace game {

/// The game's icon at `size` x `size` pixels, painted in the game's style: a runner in the blue of a
/// weak strength on a pastel road that bends through green fields, towards a red enemy. Painted, not
/// scaled, at every size, so small icons stay sharp.
engine::Picture AppIcon(int size);

} // namespace game
