#include "game/art/EffectArt.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void DressEffect(engine::ParticleSystem& effect, EffectLook look) {
    using engine::Color;
    switch (look) {
    case EffectLook::Dust:
        effect.sprite = "Dust";
        effect.burstCount = 0;
        effect.rateOverTime = 10;
        effect.lifetime = 0.6f;
        effect.startSize = 0.55f;
        effect.endSizeFactor = 1.6f;
        effect.startSpeed = 0.8f;
        effect.spread = 0.5f;
        effect.gravity = 0.5f;
        effect.shapeRadius = 0.25f;
        effect.startColor = Color(0.95f, 0.9f, 0.8f, 0.7f);
        break;
    case EffectLook::Dizzy:
        effect.sprite = "Star";
        effect.burstCount = 5;
        effect.lifetime = 1.6f;
        effect.startSize = 0.35f;
        effect.endSizeFactor = 0.6f;
        effect.startSpeed = 0.6f;
        effect.spread = 0.5f;
        effect.gravity = -0.2f;
        effect.shapeRadius = 0.4f;
        effect.spin = 1;
        effect.startColor = Color(1, 0.9f, 0.25f, 1);
        break;
    case EffectLook::Burst:
        effect.sprite = "Circle";
        effect.lifetime = 0.55f;
        effect.startSize = 0.3f;
        effect.endSizeFactor = 0.1f;
        effect.startSpeed = 5;
        effect.spread = 1;
        effect.gravity = 8;
        effect.shapeRadius = 0.2f;
        effect.startColor = Color(1, 0.85f, 0.35f, 1);
        break;
    case EffectLook::Sparkle:
        effect.sprite = "Star";
        effect.lifetime = 0.9f;
        effect.startSize = 0.3f;
        effect.endSizeFactor = 0.2f;
        effect.startSpeed = 2.5f;
        effect.spread = 0.35f;
        effect.gravity = -1;
        effect.shapeRadius = 0.5f;
        effect.spin = 0.5f;
        effect.startColor = Color(0.5f, 1, 0.5f, 1);
        break;
    case EffectLook::Coins:
        effect.sprite = "Coin";
        effect.lifetime = 1;
        effect.startSize = 0.45f;
        effect.endSizeFactor = 0.8f;
        effect.startSpeed = 6;
        effect.spread = 0.35f;
        effect.gravity = 12;
        effect.shapeRadius = 0.2f;
        effect.startColor = Color(1);
        break;
    }
}

} // namespace game
