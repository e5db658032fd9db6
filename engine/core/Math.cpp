/*
 * Builds, compares and interpolates rotations and steps plain numbers and points; nothing here
 * keeps state between calls. Euler fixes the order of the three turns and EulerAngles undoes
 * exactly that order, so the two must change together. LookRotation falls back on FromToRotation
 * when its up vector gives no sideways axis, and SameRotation rests on Angle. The interpolators
 * pass their factor through Clamp01, so a factor outside 0..1 gives an end value.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {

// -90 stays -90 through fmod and becomes 270; 720 becomes 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Right);
    const Quaternion qy = glm::angleAxis(r.y, Up);
    const Quaternion qz = glm::angleAxis(r.z, Forward);
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push this entry just past 1 in size, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // The limit lies about a quarter of a degree from straight up or down. Nearer than that, both
    // arguments of each atan2 shrink towards zero and the angles turn to noise.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    // With `up` zero or parallel to `forward` the roll is undetermined, so the shortest turn from
    // +z is taken.
    if (glm::length(x) < 1e-6f) return FromToRotation(Forward, z);
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = glm::normalize(from);
    const Vector3 b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return Quaternion(1, 0, 0, 0);
    // Opposite directions have no cross product to turn about, so a half turn about some
    // perpendicular axis serves; Up steps in when `a` lies along Right.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Right, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Up, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    // Normalizing halves the angle without trigonometry: at 90 degrees d is 0 and the cross
    // product has length 1, which gives the cosine and sine of 45 degrees.
    return glm::normalize(Quaternion(1 + d, glm::cross(a, b)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = b;
    // q and -q are the same rotation; a negative dot product means that `b` as written lies the
    // long way round.
    if (glm::dot(a, b) < 0) target = -b;
    return glm::normalize(glm::slerp(a, target, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the relative rotation keeps precision near zero, where acos of the dot product loses it.
    const Quaternion relative = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float sine = glm::length(Vector3(relative.x, relative.y, relative.z));
    return glm::degrees(2.0f * std::atan2(sine, std::abs(relative.w)));
}

bool SameRotation(const Quaternion& a, const Quaternion& b, float degrees) {
    return Angle(a, b) <= degrees;
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    // The ends may be in falling order: from 10 to 0, the value 2.5 lies at 0.75. Equal ends would
    // divide by zero.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // Landing exactly on the target avoids overshoot, and the tiny limit avoids dividing by zero.
    // A negative maxDistance moves away from the target.
    if (distance <= maxDistance || distance < 1e-9f) return target;
    return current + delta / distance * maxDistance;
}

} // namespace engine::math
