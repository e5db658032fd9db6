/*
 * Moves a transform along a smooth curve through waypoints at a pace set by the ease, not by the
 * waypoint spacing. TweenPath stores the points and settings in the tween's record. Prepare then
 * adds the starting position and measures the curve into a table of running lengths, which has to
 * exist before Along or the length callback is used. Along turns the eased fraction into a curve
 * parameter and a position, and Write applies them and can turn the object along its path.
 */
#include "engine/tween/PathTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/detail/TweenBuild.h"
#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool SameSpot(const Vector3& a, const Vector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 1e-6f * std::max({1.0f, std::abs(a[i]), std::abs(b[i])})) return false;
    return true;
}

// Point at curve parameter x (0..1, a little past 1 extrapolates) through `points`.
Vector3 CurveAt(const std::vector<Vector4>& points, float x) {
    // Needs at least two points, which Prepare guarantees. With 5 points m is 4, so x = 0.375
    // falls in segment 1 at t = 0.5, halfway between the second and third points in parameter.
    const int m = static_cast<int>(points.size()) - 1;
    auto q = [&](int i) { return Vector3(points[static_cast<std::size_t>(i)]); };
    // Holding the segment at the last one lets t pass 1, which is how x beyond 1 extrapolates.
    const int j = std::clamp(static_cast<int>(std::floor(x * static_cast<float>(m))), 0, m - 1);
    const float t = x * static_cast<float>(m) - static_cast<float>(j);
    const Vector3 b = q(j);
    const Vector3 c = q(j + 1);
    // The end segments lack an outer neighbour, so one is mirrored from the two points at hand.
    // This Catmull-Rom form passes through b at t = 0 and c at t = 1.
    const Vector3 a = j > 0 ? q(j - 1) : 2.0f * b - c;
    const Vector3 d = j + 2 <= m ? q(j + 2) : 2.0f * c - b;
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                   (-a + 3.0f * b - 3.0f * c + d) * t * t * t);
}

// Curve parameter at eased fraction q of the arc length; the table holds the lengths at x = i / K.
float ParameterAt(const std::vector<float>& lengths, float q) {
    // An ease that overshoots is held at the ends of the path.
    if (q <= 0) return 0;
    if (q >= 1) return 1;
    const float total = lengths.back();
    const auto samples = static_cast<float>(lengths.size() - 1);
    // All samples lie on one spot, so any parameter gives the same place.
    if (total <= 0) return q;
    const float wanted = q * total;
    const auto next = std::upper_bound(lengths.begin(), lengths.end(), wanted);
    if (next == lengths.end()) return 1;
    const auto i = static_cast<float>(next - lengths.begin());
    const float before = *(next - 1);
    const float span = *next - before;
    // Blends between the two samples around the wanted length. Lengths 0, 1, 4 with q = 0.5 want
    // 2, a third of the way from sample 1 to sample 2, which gives 1.333 / 2 = 0.667.
    return (i - 1 + (span > 0 ? (wanted - before) / span : 0)) / samples;
}

bool Prepare(TweenRecord& r) {
    auto& points = r.Extra().points;
    const Vector3 current(r.Extra().start);
    // A lone waypoint gets the start put before it even when both are the same spot, because
    // CurveAt needs two points. Otherwise a path that already begins here gets no duplicate.
    if (points.size() == 1 || !SameSpot(current, Vector3(points.front())))
        points.insert(points.begin(), Vector4(current, 0));
    const int resolution = std::max(1, static_cast<int>(r.Extra().settings.x));
    // Counted after the insertion: 4 points at resolution 10 give 40 steps and 41 table entries,
    // the first being 0.
    const int samples = static_cast<int>(points.size()) * resolution;
    auto& lengths = r.Extra().times;
    lengths.clear();
    lengths.push_back(0);
    Vector3 previous = CurveAt(points, 0);
    for (int i = 1; i <= samples; ++i) {
        const Vector3 at = CurveAt(points, static_cast<float>(i) / static_cast<float>(samples));
        lengths.push_back(lengths.back() + glm::length(at - previous));
        previous = at;
    }
    return true;
}

// The curve parameter rides in w, for the look-ahead.
Vector4 Along(TweenRecord& r, float eased) {
    const float x = ParameterAt(r.Extra().times, eased);
    return Vector4(CurveAt(r.Extra().points, x), x);
}

template <bool Local> bool Write(TweenRecord& r, const Vector4& value) {
    Transform& transform = TransformOf(r);
    const Vector3 position(value);
    if constexpr (Local)
        transform.SetLocalPosition(position);
    else
        transform.SetPosition(position);
    const float lookAhead = r.Extra().settings.y;
    // A negative look-ahead moves the object without turning it.
    if (lookAhead < 0) return true;
    // The minimum keeps the point ahead apart from the current one, so there is a direction to
    // face.
    float x = value.w + std::max(lookAhead, 0.0001f);
    // Just past the end, so the object keeps facing along the final tangent.
    if (x > 1) x = 1.00001f;
    Vector3 direction = CurveAt(r.Extra().points, x) - position;
    if constexpr (Local) {
        // Local path points are in the parent's space, so the direction is converted before it is
        // used for the rotation.
        if (Transform* parent = transform.parent()) direction = parent->TransformDirection(direction);
    }
    // With no distance to the point ahead there is no direction, and the last rotation stays.
    if (glm::length(direction) > 1e-6f) transform.SetRotation(math::LookRotation(direction, transform.up()));
    return true;
}

const TweenAccess WorldPath{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).position(), 0), true; },
    .write = Write<false>,
    .evaluate = Along,
    .startup = Prepare,
    .length = [](TweenRecord& r) { return r.Extra().times.back(); },
    .components = 3,
};
const TweenAccess LocalPath{
    .read = [](TweenRecord& r, Vector4& v) { return v = Vector4(TransformOf(r).localPosition(), 0), true; },
    .write = Write<true>,
    .evaluate = Along,
    .startup = Prepare,
    .length = [](TweenRecord& r) { return r.Extra().times.back(); },
    .components = 3,
};

} // namespace

Tween TweenPath(Transform& transform, const std::vector<Vector3>& waypoints, float duration,
                const PathSettings& settings) {
    // Without waypoints no tween is created and the caller gets a default Tween.
    if (waypoints.empty()) return {};
    TweenService& tweens = Tweens(transform.gameObject().world());
    // The end value is a mere filler, since Along takes the route from the stored points.
    Tween tween = TweenBuild::Create(tweens, settings.local ? LocalPath : WorldPath, Vector4(0), duration,
                                     transform.lifeRef());
    TweenRecord& record = *TweenBuild::Find(tweens, tween);
    for (const Vector3& point : waypoints)
        record.Extra().points.emplace_back(point, 0);
    record.Extra().settings = Vector4(static_cast<float>(settings.resolution), settings.lookAhead, 0, 0);
    return tween.SetSnapping(settings.snapping);
}

} // namespace engine
