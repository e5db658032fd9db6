#include "game/art/EffectArt.h"

#include "engine/render/ParticleSystem.h"
#include "game/art/Palette.h"

namespace game {

namespace {

using engine::Color;

/// The particle settings of one look (see ParticleSystem for their meaning); `burst` below 0 keeps the
/// effect's own burst count.
struct Look {
    const char* sprite;
    int burst;
    float rate, lifetime, size, endSize, speed, spread, gravity, radius, spin;
    Color color;
};

// In the order of EffectLook.
constexpr Look Looks[] = {
    {"Dust", 0, 10, 0.6f, 0.55f, 1.6f, 0.8f, 0.5f, 0.5f, 0.25f, 0, palette::Dust},
    {"Star", 5, 0, 1.6f, 0.35f, 0.6f, 0.6f, 0.5f, -0.2f, 0.4f, 1, palette::DizzyStar},
    {"Circle", -1, 0, 0.55f, 0.3f, 0.1f, 5, 1, 8, 0.2f, 0, palette::Burst},
    {"Star", -1, 0, 0.9f, 0.3f, 0.2f, 2.5f, 0.35f, -1, 0.5f, 0.5f, palette::Sparkle},
    {"Coin", -1, 0, 1, 0.45f, 0.8f, 6, 0.35f, 12, 0.2f, 0, palette::CoinSpray},
};

} // namespace

void DressEffect(engine::ParticleSystem& effect, EffectLook look) {
    const Look& l = Looks[static_cast<int>(look)];
    effect.sprite = l.sprite;
    if (l.burst >= 0) effect.burstCount = l.burst;
    effect.rateOverTime = l.rate;
    effect.lifetime = l.lifetime;
    effect.startSize = l.size;
    effect.endSizeFactor = l.endSize;
    effect.startSpeed = l.speed;
    effect.spread = l.spread;
    effect.gravity = l.gravity;
    effect.shapeRadius = l.radius;
    effect.spin = l.spin;
    effect.startColor = l.color;
}

} // namespace game
