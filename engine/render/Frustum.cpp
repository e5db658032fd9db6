#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Matrix4& viewProjection, const Vector3& eye, float maxDistance)
    : _everything(false), _eye(eye), _maxDistance(maxDistance) {
    // A point is in view where -w <= x, y, z <= w in clip space: each bound is a plane made of the fourth
    // row of the matrix plus or minus another row.
    const auto row = [&](int i) {
        return Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i],
                       viewProjection[3][i]);
    };
    const Vector4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[static_cast<std::size_t>(axis * 2)] = w + row(axis);
        _planes[static_cast<std::size_t>(axis * 2 + 1)] = w - row(axis);
    }
    for (Vector4& plane : _planes) {
        const float length = glm::length(Vector3(plane));
        if (length > 0) plane /= length;
    }
}

bool Frustum::Sees(const Vector3& center, float radius) const {
    if (_everything) return true;
    for (const Vector4& plane : _planes)
        if (glm::dot(Vector3(plane), center) + plane.w < -radius) return false;
    return _maxDistance <= 0 || glm::length(center - _eye) - radius <= _maxDistance;
}

} // namespace engine
