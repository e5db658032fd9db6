#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA colour, components in 0..1.
using Color = glm::vec4;

namespace math {

inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Right{1, 0, 0};

/// Rotation from Euler angles in degrees, applied z, then x, then y (q = qy * qx * qz).
Quaternion Euler(const Vector3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360), in the convention of Euler().
Vector3 EulerAngles(const Quaternion& rotation);
/// Rotation that puts local +z on `forward` and local +y as close to `up` as it can.
/// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
/// Shortest rotation turning direction `from` onto direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// Spherical interpolation, t clamped to 0..1, taking the short way.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// True when two rotations are the same orientation (q and -q included) within `degrees`.
bool SameRotation(const Quaternion& a, const Quaternion& b, float degrees = 0.01f);

float Clamp01(float value);
float Lerp(float a, float b, float t);
/// Where `value` lies between a and b, clamped to 0..1.
float InverseLerp(float a, float b, float value);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);

} // namespace math
} // namespace engine
