/*
 * Sets the sprites, sizes, colours and outlines of badges and pickup labels on renderers the
 * caller owns. The plate's colour is left untouched, for the tint.
 */
#include "game/art/BadgeArt.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/art/Palette.h"

namespace game {

void DressBadge(engine::SpriteRenderer& background, engine::SpriteRenderer& shadow, engine::TextMesh& text) {
    background.sprite = "Badge";
    background.size = {1.0f, 0.62f};
    shadow.sprite = "BadgeShadow";
    shadow.size = {1.0f, 0.62f};
    shadow.color = palette::BadgeShadow;
    // Shadow at -1 and number at 1 leave order 0 between them for the plate, whose order is not
    // set here.
    shadow.sortingOrder = -1;
    text.sortingOrder = 1;
    text.fontSize = 0.5f;
    text.color = palette::BadgeText;
    text.outlineWidth = 0.05f;
    text.outlineColor = palette::BadgeTextOutline;
}

void DressLabel(engine::TextMesh& label) {
    label.fontSize = 0.9f;
    label.color = palette::LabelText;
    label.outlineWidth = 0.07f;
    label.outlineColor = palette::LabelOutline;
}

} // namespace game
