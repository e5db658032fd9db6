#pragma once

namespace engine {
class SpriteRenderer;
class TextMesh;
} // namespace engine

namespace game {

/// The strength badge's look: a rounded plate (tinted by strength) over a soft dark shadow, with a bold
/// white number.
void DressBadge(engine::SpriteRenderer& background, engine::SpriteRenderer& shadow, engine::TextMesh& text);

/// A pickup's "+N" label: big, white, outlined.
void DressLabel(engine::TextMesh& label);

} // namespace game
