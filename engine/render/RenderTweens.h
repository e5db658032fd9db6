#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {

class SpriteRenderer;
class TextMesh;
class TweenService;

// Shortcuts that tween render state. Components find their world's service; a material is not in the
// object tree, so its tweens name the service. Each tween is tagged with what it animates.

Tween TweenColor(SpriteRenderer& sprite, const Color& end, float duration);
Tween TweenColor(TextMesh& text, const Color& end, float duration);
/// Alpha only: each tick reads the current colour and writes its alpha.
Tween TweenFade(SpriteRenderer& sprite, float alpha, float duration);
Tween TweenFade(TextMesh& text, float alpha, float duration);
/// A named float property; a material without it gives no tween (an inactive handle).
Tween TweenFloat(TweenService& tweens, Material& material, const std::string& property, float end,
                 float duration);
/// The scroll offset of a texture slot (the main texture by default).
Tween TweenOffset(TweenService& tweens, Material& material, const Vector2& end, float duration,
                  const std::string& slot = Material::MainTexture);

} // namespace engine
