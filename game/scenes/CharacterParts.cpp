/*
 * Builds the child objects that hang over a character and stores pointers to them in the component
 * that will drive them. The badge's component comes from the caller, while the emoji's is created
 * here and returned for the caller to keep.
 */
#include "game/scenes/CharacterParts.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/art/BadgeArt.h"
#include "game/entity/EmojiSystem.h"
#include "game/entity/EntityStrength.h"
#include "game/scenes/ChildObject.h"

namespace game {

void BuildStrengthBadge(engine::GameObject& character, EntityStrength& strength) {
    engine::GameObject& badge = Child(character, "StrengthHolder", {0, 2.4f, 0});
    strength._strenghtHolder = &badge;
    // The small z offsets keep the three layers off one plane: shadow at 0.01, background at 0,
    // text at -0.01.
    strength._shadowSR =
        &Child(badge, "Shadow", {0.05f, -0.05f, 0.01f}).AddComponent<engine::SpriteRenderer>();
    strength._strengthBG = &Child(badge, "Background").AddComponent<engine::SpriteRenderer>();
    strength._strengthText = &Child(badge, "Text", {0, 0, -0.01f}).AddComponent<engine::TextMesh>();
    DressBadge(*strength._strengthBG, *strength._shadowSR, *strength._strengthText);
}

EmojiSystem& BuildEmoji(engine::GameObject& character) {
    engine::GameObject& emojiObject = Child(character, "Emoji", {0, 3.2f, 0});
    EmojiSystem& emoji = emojiObject.AddComponent<EmojiSystem>();
    // The bubble is an object of its own below the one with the EmojiSystem, so the picture can be
    // switched without the component's object.
    engine::GameObject& bubble = Child(emojiObject, "Bubble");
    emoji._holder = &bubble;
    emoji._spriteRenderer = &bubble.AddComponent<engine::SpriteRenderer>();
    emoji.happySprites = {"EmojiHappy", "EmojiLaugh"};
    emoji.sadSprites = {"EmojiSad", "EmojiCry"};
    return emoji;
}

} // namespace game
