#include "game/art/BadgeArt.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace game {

void DressBadge(engine::SpriteRenderer& background, engine::SpriteRenderer& shadow, engine::TextMesh& text) {
    background.sprite = "Badge";
    background.size = {1.0f, 0.62f};
    shadow.sprite = "BadgeShadow";
    shadow.size = {1.0f, 0.62f};
    shadow.color = engine::Color(0.1f, 0.1f, 0.2f, 0.35f);
    shadow.sortingOrder = -1;
    text.sortingOrder = 1;
    text.fontSize = 0.5f;
    text.color = engine::Color(1);
    text.outlineWidth = 0.05f;
    text.outlineColor = engine::Color(0.1f, 0.1f, 0.2f, 0.55f);
}

void DressLabel(engine::TextMesh& label) {
    label.fontSize = 0.9f;
    label.color = engine::Color(1);
    label.outlineWidth = 0.07f;
    label.outlineColor = engine::Color(0.15f, 0.2f, 0.35f, 0.8f);
}

} // namespace game
