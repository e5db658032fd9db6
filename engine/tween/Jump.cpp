/*
 * Moves a transform along a chain of hops by giving the tween system its own evaluate function.
 * Make creates the tween and stores power and hop count in the record's settings, which Hop reads
 * back at each evaluation. The world and local variants share all of this and differ only in which
 * position they read and write.
 */
#include "engine/tween/Jump.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/detail/TweenBuild.h"
#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// `rho` is the eased fraction of the whole jump; settings hold (power, jumps).
Vector4 Hop(TweenRecord& r, float rho) {
    const float power = r.Extra().settings.x;
    const int jumps = static_cast<int>(r.Extra().settings.y);
    // Each hop is a rise and a fall, so the jump splits into 2 * jumps equal parts. With 2 jumps
    // and rho = 0.375, half is 0.25, k is 1 and w is 0.5: halfway down the first hop, where arc is
    // 0.75.
    const float half = 1.0f / static_cast<float>(2 * jumps);
    // At rho = 1 the floor gives 2 * jumps, one part too many. The clamp keeps the last fall,
    // where w = 1 brings arc to 0 and the hop lands on the end.
    const int k = std::clamp(static_cast<int>(std::floor(rho / half)), 0, 2 * jumps - 1);
    const float w = (rho - static_cast<float>(k) * half) / half;
    const float arc = (k & 1) ? ease::OutQuad(1 - w) : ease::OutQuad(w);
    Vector4 value = r.Extra().start + r.Extra().change * rho;
    // Replaces the straight-line y from the line above; x and z keep it.
    value.y = r.Extra().start.y + power * arc + r.Extra().change.y * ease::OutQuad(rho);
    return value;
}

const TweenAccess WorldJump{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).position(), 0), true; },
    .write = [](TweenRecord& r, const Vector4& v) { return TransformOf(r).SetPosition(Vector3(v)), true; },
    .evaluate = Hop,
    .components = 3,
};
const TweenAccess LocalJumpAccess{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).localPosition(), 0), true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TransformOf(r).SetLocalPosition(Vector3(v)), true; },
    .evaluate = Hop,
    .components = 3,
};

Tween Make(const TweenAccess& access, Transform& transform, const Vector3& end, float power, int jumps,
           float duration, bool snapping) {
    TweenService& tweens = Tweens(transform.gameObject().world());
    Tween tween = TweenBuild::Create(tweens, access, Vector4(end, 0), duration, transform.lifeRef());
    // At least one jump is stored because Hop divides by the count.
    TweenBuild::Find(tweens, tween)->Extra().settings =
        Vector4(power, static_cast<float>(std::max(jumps, 1)), 0, 0);
    return tween.SetSnapping(snapping);
}

} // namespace

Tween Jump(Transform& transform, const Vector3& end, float power, int jumps, float duration, bool snapping) {
    return Make(WorldJump, transform, end, power, jumps, duration, snapping);
}

Tween LocalJump(Transform& transform, const Vector3& end, float power, int jumps, float duration,
                bool snapping) {
    return Make(LocalJumpAccess, transform, end, power, jumps, duration, snapping);
}

} // namespace engine
