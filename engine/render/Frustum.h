#pragma once

#include "engine/core/Math.h"

#include <array>

namespace engine {

/// The space a camera shows: the six planes of its clip space and, where fog swallows everything past a
/// distance, a sphere of that radius around the eye. Tests bounding spheres so that what cannot appear on
/// screen is left out of a frame. A default frustum sees everything.
class Frustum {
public:
    Frustum() = default;
    /// From the camera's world-to-clip matrix (clip depth -1..1); `maxDistance` 0 is no limit.
    Frustum(const Matrix4& viewProjection, const Vector3& eye, float maxDistance);

    /// Some part of the sphere may be seen.
    bool Sees(const Vector3& center, float radius) const;

private:
    bool _everything = true;
    /// Inward normals (unit length) and offsets: a point p is inside where dot(n, p) + w >= 0.
    std::array<Vector4, 6> _planes{};
    Vector3 _eye{0};
    float _maxDistance = 0;
};

} // namespace engine
