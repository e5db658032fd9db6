/*
 * Runs a coin burst in two tween stages. SpawnCoins clones the coins at the holder's origin and
 * scatters them with random timing; the end of a coin's scatter calls Fly, which sends it along a
 * curved path and destroys it on arrival. The callbacks hold handles, since the spawner or a coin
 * can be gone before a tween ends.
 */
#include "game/ui/UICoinSpawner.h"

#include "engine/core/World.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Punch.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/GameSounds.h"

#include <vector>

namespace game {

void UICoinSpawner::SpawnCoins() {
    if (spawnParticle) spawnParticle->Play();
    if (!holder) return;
    engine::World& w = world();
    const engine::Handle<UICoinSpawner> self(this);
    for (int i = 0; i < amount; ++i) {
        engine::GameObject& coin = w.Instantiate(coinTemplate, &holder->transform());
        engine::Transform& t = coin.transform();
        t.SetLocalScale(engine::Vector3(0));
        t.SetLocalEulerAngles(engine::Vector3(0));
        t.SetLocalPosition(engine::Vector3(0));
        engine::TweenScale(t, w.random.Range(0.8f, 1.0f), 0.2f).SetEase(engine::Ease::OutBack);
        // A point in the unit disc times the radius: (0.6, -0.8) with radius 250 lands at (150,
        // -200).
        const engine::Vector2 p = w.random.insideUnitCircle();
        const engine::Handle<engine::GameObject> handle(&coin);
        engine::TweenLocalMove(t, engine::Vector3(p.x * radius, p.y * radius, 0), w.random.Range(0.2f, 0.5f))
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self, handle] {
                if (self && handle) self->Fly(*handle);
            });
    }
}

void UICoinSpawner::Fly(engine::GameObject& coin) {
    if (!targetPoint) return;
    engine::World& w = world();
    const float duration = w.random.Range(0.5f, 1.0f);
    engine::Transform& t = coin.transform();
    engine::PunchScale(t, engine::Vector3(0.3f), 0.3f, {.vibrato = 1, .elasticity = 1})
        .SetEase(engine::Ease::OutBack);
    // The signs are drawn separately for x and y, so coins leave the straight line in four
    // directions. From x 100 to x 300 with xAdd 50, the middle point lies at x 250 or 150.
    const float bendX = w.random.Range(0.0f, 1.0f) > 0.5f ? xAdd : -xAdd;
    const float bendY = w.random.Range(0.0f, 1.0f) > 0.5f ? yAdd : -yAdd;
    // World positions of canvas elements hold once their rectangles are laid out.
    if (auto* rect = coin.GetComponent<engine::RectTransform>()) rect->rect();
    // The target needs its layout done as well, before its position is read below.
    targetPoint->rect();
    const engine::Vector3 from = t.position();
    const engine::Vector3 to = targetPoint->transform().position();
    const engine::Vector3 bend((from.x + to.x) / 2 + bendX, (from.y + to.y) / 2 + bendY, to.z);
    const engine::Handle<engine::GameObject> handle(&coin);
    engine::TweenPath(t, {from, bend, to}, duration, {.resolution = 10})
        .SetDelay(w.random.Range(0.0f, 0.4f))
        .SetEase(engine::Ease::InExpo)
        .OnComplete([handle] {
            if (!handle) return;
            PlaySound(handle->world(), SoundCue::Coin);
            handle->world().Destroy(*handle);
        });
}

} // namespace game
