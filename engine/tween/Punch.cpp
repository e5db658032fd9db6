/*
 * Builds tweens that knock a transform's local position, scale or Euler angles away and swing them
 * back. The shape is worked out at creation: Make fills the record with a chain of shrinking
 * offsets and the time at which each one is reached. While the tween plays, evaluation only looks
 * up the current offset and adds it to the start value. The three access tables differ just in the
 * property they read and write.
 */
#include "engine/tween/Punch.h"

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

// Offsets are stored relative to the start value, so the final offset of 0 lands exactly on it.
Vector4 Wiggle(TweenRecord& r, float u) {
    return r.Extra().start + Vector4(SegmentedOffsets::At(r.Extra(), u, Ease::OutQuad), 0);
}

// The duration is already in seconds, since Make derived the segment count from it, so the flag is
// cleared at startup before it can be taken as a speed.
bool IgnoreSpeed(TweenRecord& r) {
    r.Set(tweenflags::SpeedBased, false);
    return true;
}

const TweenAccess Position{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).localPosition(), 0), true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TransformOf(r).SetLocalPosition(Vector3(v)), true; },
    .evaluate = Wiggle,
    .startup = IgnoreSpeed,
    .components = 3,
    .ownEase = true,
};
const TweenAccess Scale{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).localScale(), 0), true; },
    .write = [](TweenRecord& r, const Vector4& v) { return TransformOf(r).SetLocalScale(Vector3(v)), true; },
    .evaluate = Wiggle,
    .startup = IgnoreSpeed,
    .components = 3,
    .ownEase = true,
};
const TweenAccess Rotation{
    .read = [](TweenRecord& r,
               Vector4& v) { return v = Vector4(TransformOf(r).localEulerAngles(), 0), true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TransformOf(r).SetLocalEulerAngles(Vector3(v)), true; },
    .evaluate = Wiggle,
    .startup = IgnoreSpeed,
    .components = 3,
    .ownEase = true,
};

Tween Make(Transform& transform, const TweenAccess& access, const Vector3& punch, float duration,
           const PunchSettings& settings) {
    const float strength = glm::length(punch);
    // A zero punch has to stop here because the direction below is divided by its length.
    if (duration <= 0 || strength <= 0) return {};
    TweenService& tweens = Tweens(transform.gameObject().world());
    Tween tween = TweenBuild::Create(tweens, access, Vector4(0), duration, transform.lifeRef());
    TweenRecord& record = *TweenBuild::Find(tweens, tween);
    // A vibrato of 10 over 0.5 seconds gives 5 segments. The minimum of 2 leaves room for the
    // punch itself and the return to 0.
    const int n = std::max(2, static_cast<int>(std::floor(static_cast<float>(settings.vibrato) * duration)));
    const float elasticity = std::clamp(settings.elasticity, 0.0f, 1.0f);
    const Vector3 direction = punch / strength;
    auto& offsets = record.Extra().points;
    for (int i = 0; i < n; ++i) {
        // With strength 1, n = 5 and elasticity 0.5 the signed sizes come out as 1, -0.4, 0.6,
        // -0.2 and 0. Odd steps go to the opposite side, and the last step keeps the zero offset.
        const float size = strength * (1 - static_cast<float>(i) / static_cast<float>(n));
        Vector3 offset(0);
        if (i == 0)
            offset = punch;
        else if (i < n - 1)
            offset = (i & 1) ? -direction * elasticity * size : direction * size;
        offsets.emplace_back(offset, 0);
    }
    // The count must match the number of offsets, because the lookup uses one index for both
    // lists.
    SegmentedOffsets::SegmentEnds(n, true, record.Extra().times);
    // The table's address tells which kind of punch is being made, so scale and rotation leave the
    // flag untouched.
    if (&access == &Position) record.Set(tweenflags::Snapping, settings.snapping);
    return tween;
}

} // namespace

Tween PunchPosition(Transform& transform, const Vector3& punch, float duration,
                    const PunchSettings& settings) {
    return Make(transform, Position, punch, duration, settings);
}

Tween PunchScale(Transform& transform, const Vector3& punch, float duration, const PunchSettings& settings) {
    return Make(transform, Scale, punch, duration, settings);
}

Tween PunchRotation(Transform& transform, const Vector3& punch, float duration,
                    const PunchSettings& settings) {
    return Make(transform, Rotation, punch, duration, settings);
}

} // namespace engine
