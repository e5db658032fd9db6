/*
 * Builds a position shake by drawing all of its random offsets when the tween is created, so
 * playback uses no random numbers. Each offset points roughly opposite to the one before, and the
 * last is 0. Evaluation moves in straight lines between them and adds the result to the start
 * position.
 */
#include "engine/tween/Shake.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/SegmentedOffsets.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/detail/TweenBuild.h"
#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const TweenAccess ShakeAccess{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).localPosition(), 0), true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TransformOf(r).SetLocalPosition(Vector3(v)), true; },
    .evaluate =
        [](TweenRecord& r, float u) {
            return r.Extra().start + Vector4(SegmentedOffsets::At(r.Extra(), u, Ease::Linear), 0);
        },
    .startup =
        [](TweenRecord& r) {
            // The segment count was computed from a duration in seconds, so a speed-based reading
            // of it is switched off.
            r.Set(tweenflags::SpeedBased, false);
            return true;
        },
    .components = 3,
    .ownEase = true,
};

} // namespace

Tween ShakePosition(Transform& transform, float duration, const ShakeSettings& settings, Random* random) {
    if (duration <= 0) return {};
    World& world = transform.gameObject().world();
    Random& rng = random ? *random : world.random;
    TweenService& tweens = Tweens(world);
    Tween tween = TweenBuild::Create(tweens, ShakeAccess, Vector4(0), duration, transform.lifeRef());
    TweenRecord& record = *TweenBuild::Find(tweens, tween);

    // A vibrato of 10 over 0.35 seconds gives 3 segments after rounding down.
    const int n = std::max(2, static_cast<int>(std::floor(static_cast<float>(settings.vibrato) * duration)));
    const float r = std::clamp(settings.randomness, 0.0f, 180.0f);
    const float strength = settings.axisStrength ? glm::length(*settings.axisStrength) : settings.strength;
    auto& offsets = record.Extra().points;
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // Turns back by half a circle plus a random deviation. With a randomness of 90, an angle
        // of 30 is followed by one between -240 and -60. The number and order of draws decide what
        // a seeded source produces, so reordering them changes the shake.
        if (i > 0) angle = angle - 180 + rng.Range(-r, r);
        if (i == n - 1) {
            offsets.emplace_back(0);
            break;
        }
        // Fading over 4 segments at strength 1 gives sizes of 1, 0.75 and 0.5 before the closing
        // zero.
        const float size =
            settings.fadeOut ? strength * (1 - static_cast<float>(i) / static_cast<float>(n)) : strength;
        const float radians = glm::radians(angle);
        // The turn about the up axis spreads the jitter out of the XY plane.
        const Quaternion spread = glm::angleAxis(glm::radians(rng.Range(-r, r)), math::Up);
        Vector3 offset = spread * Vector3(size * std::cos(radians), size * std::sin(radians), 0);
        // Clamping can shorten the offset, so it is stretched back to the intended size. With
        // limits of (2, 0, 0) and size 2, an offset of (1, 1.73, 0) becomes (1, 0, 0) and then (2,
        // 0, 0). An offset clamped to zero length stays zero, which avoids a division by zero.
        if (settings.axisStrength) {
            offset = glm::clamp(offset, -*settings.axisStrength, *settings.axisStrength);
            const float length = glm::length(offset);
            if (length > 0) offset *= size / length;
        }
        offsets.emplace_back(offset, 0);
    }
    // A fading shake also gets growing segments, so it slows down as it shrinks; otherwise all
    // segments last equally long.
    SegmentedOffsets::SegmentEnds(n, settings.fadeOut, record.Extra().times);
    record.Set(tweenflags::Snapping, settings.snapping);
    return tween;
}

} // namespace engine
