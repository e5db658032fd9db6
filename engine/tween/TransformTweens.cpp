/*
 * Creates the tweens that move, rotate, scale and aim a transform. Each public function picks a
 * static access table, packs its end value into a Vector4 and goes through Make, which finds the
 * tween service by way of the transform's world. The tables hold no state of their own: what a
 * single tween needs, such as its axis or the point to face, is put in its record right after
 * creation and read back by the table's functions.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/detail/TweenBuild.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {

namespace {

// The fourth component is padding; the count of 3 limits the tween to x, y and z.
const TweenAccess WorldPosition{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).position(), 0), true; },
    .write = [](TweenRecord& r, const Vector4& v) { return TransformOf(r).SetPosition(Vector3(v)), true; },
    .components = 3,
};
const TweenAccess LocalPosition{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).localPosition(), 0), true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TransformOf(r).SetLocalPosition(Vector3(v)), true; },
    .components = 3,
};
// The value travels in x whichever axis is animated, and the axis in the record selects the
// component of the position. This lets one table serve all three axes.
const TweenAccess WorldPositionAxis{
    .read = [](TweenRecord& r,
               Vector4& v) { return v = Vector4(TransformOf(r).position()[r.axis], 0, 0, 0), true; },
    .write =
        [](TweenRecord& r, const Vector4& v) {
            Transform& transform = TransformOf(r);
            // The position is fetched again on every write, so a stale copy cannot overwrite what
            // other code did to the other two axes.
            Vector3 position = transform.position();
            position[r.axis] = v.x;
            transform.SetPosition(position);
            return true;
        },
};
const TweenAccess LocalPositionAxis{
    .read = [](TweenRecord& r,
               Vector4& v) { return v = Vector4(TransformOf(r).localPosition()[r.axis], 0, 0, 0), true; },
    .write =
        [](TweenRecord& r, const Vector4& v) {
            Transform& transform = TransformOf(r);
            // Same read, change and write back as for the world position, but relative to the
            // parent.
            Vector3 position = transform.localPosition();
            position[r.axis] = v.x;
            transform.SetLocalPosition(position);
            return true;
        },
};
// The rotation flag marks the values as angles for the tween service, which sets this table apart
// from the position and scale tables.
const TweenAccess WorldRotation{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).eulerAngles(), 0), true; },
    .write = [](TweenRecord& r, const Vector4& v) { return TransformOf(r).SetEulerAngles(Vector3(v)), true; },
    .components = 3,
    .rotation = true,
};
const TweenAccess LocalRotation{
    .read = [](TweenRecord& r,
               Vector4& v) { return v = Vector4(TransformOf(r).localEulerAngles(), 0), true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TransformOf(r).SetLocalEulerAngles(Vector3(v)), true; },
    .components = 3,
    .rotation = true,
};
// Shares its read and write with the world rotation but leaves out the rotation flag, since its
// startup works out the change per axis itself.
const TweenAccess LookAt{
    .read = WorldRotation.read,
    .write = WorldRotation.write,
    .startup =
        [](TweenRecord& r) {
            // Runs once the start value is in the record, because the change is measured from it.
            // Both points must have been stored by then.
            Transform& transform = TransformOf(r);
            // points: the point to face, then the up direction.
            const Vector3 point(r.Extra().points[0]);
            const Vector3 up(r.Extra().points[1]);
            // The direction is taken from where the transform is at startup, so movement between
            // creation and startup is accounted for, while later movement does not alter the end
            // rotation.
            const Vector3 end = math::EulerAngles(math::LookRotation(point - transform.position(), up));
            for (int i = 0; i < 3; ++i)
                r.Extra().change[i] = ShortestAngle(r.Extra().start[i], end[i]);
            return true;
        },
    .components = 3,
};
const TweenAccess LocalScale{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).localScale(), 0), true; },
    .write = [](TweenRecord& r, const Vector4& v) { return TransformOf(r).SetLocalScale(Vector3(v)), true; },
    .components = 3,
};

// Passing the transform's lifeRef ties the tween to the lifetime of its target.
Tween Make(Transform& transform, const TweenAccess& access, const Vector4& end, float duration) {
    return TweenBuild::Create(Tweens(transform.gameObject().world()), access, end, duration,
                              transform.lifeRef());
}

// Create takes no axis, so it is written to the record afterwards and must be there before the
// first read or write.
Tween MakeAxis(Transform& transform, const TweenAccess& access, int axis, float end, float duration,
               bool snap) {
    Tween tween = Make(transform, access, Vector4(end, 0, 0, 0), duration).SetSnapping(snap);
    if (TweenRecord* record = TweenBuild::Find(Tweens(transform.gameObject().world()), tween))
        record->axis = static_cast<uint8_t>(std::clamp(axis, 0, 2));
    return tween;
}

} // namespace

Tween TweenMove(Transform& transform, const Vector3& end, float duration, bool snapping) {
    return Make(transform, WorldPosition, Vector4(end, 0), duration).SetSnapping(snapping);
}

Tween TweenLocalMove(Transform& transform, const Vector3& end, float duration, bool snapping) {
    return Make(transform, LocalPosition, Vector4(end, 0), duration).SetSnapping(snapping);
}

Tween TweenMoveAxis(Transform& transform, int axis, float end, float duration, bool snapping) {
    return MakeAxis(transform, WorldPositionAxis, axis, end, duration, snapping);
}

Tween TweenLocalMoveAxis(Transform& transform, int axis, float end, float duration, bool snapping) {
    return MakeAxis(transform, LocalPositionAxis, axis, end, duration, snapping);
}

Tween TweenRotate(Transform& transform, const Vector3& endEuler, float duration) {
    return Make(transform, WorldRotation, Vector4(endEuler, 0), duration);
}

Tween TweenLocalRotate(Transform& transform, const Vector3& endEuler, float duration) {
    return Make(transform, LocalRotation, Vector4(endEuler, 0), duration);
}

Tween TweenLookAt(Transform& transform, const Vector3& point, float duration, const Vector3& up) {
    // The zero end is a placeholder; startup replaces the change once the facing direction is
    // known.
    Tween tween = Make(transform, LookAt, Vector4(0), duration);
    if (TweenRecord* record = TweenBuild::Find(Tweens(transform.gameObject().world()), tween)) {
        // The order matters, because startup reads the point from index 0 and the up direction
        // from index 1.
        record->Extra().points.emplace_back(point, 0);
        record->Extra().points.emplace_back(up, 0);
    }
    return tween;
}

Tween TweenScale(Transform& transform, const Vector3& end, float duration) {
    return Make(transform, LocalScale, Vector4(end, 0), duration);
}

// Repeats the number on all axes, so 2 becomes (2, 2, 2), and then takes the same path as a vector
// end.
Tween TweenScale(Transform& transform, float end, float duration) {
    return TweenScale(transform, Vector3(end), duration);
}

} // namespace engine
