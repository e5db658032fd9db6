#pragma once

namespace engine {
class GameObject;
}

namespace game {

class EmojiSystem;
class EntityStrength;

// Parts that player units and enemies share, for their templates.

/// The strength badge over the character's head: holder, shadow, background and label.
void BuildStrengthBadge(engine::GameObject& character, EntityStrength& strength);
/// The emoji bubble above the badge.
EmojiSystem& BuildEmoji(engine::GameObject& character);

} // namespace game
