/*
 * Joins meshes and measures them. Append copies another mesh's vertices behind those already here
 * and ends with a Touch, and boundingSphere compares that version to decide whether its cached
 * sphere still holds. Code that edits vertices directly must call Touch as well, or the old sphere
 * is returned.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void Mesh::Append(const Mesh& other, const Matrix4& transform, const Color& tint) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling;
    // `transform` must be invertible for it to exist.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (Vertex vertex : other.vertices) {
        vertex.position = Vector3(transform * Vector4(vertex.position, 1));
        vertex.normal = glm::normalize(normalMatrix * vertex.normal);
        vertex.color *= tint;
        vertices.push_back(vertex);
    }
    // Shifted past the vertices that were here before: with 24 of them, the other mesh's index 3
    // becomes 27.
    for (const uint32_t index : other.indices)
        indices.push_back(base + index);
    Touch();
}

Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return Vector3(0);
    Vector3 low = vertices.front().position;
    for (const Vertex& vertex : vertices)
        low = glm::min(low, vertex.position);
    return low;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return Vector3(0);
    Vector3 high = vertices.front().position;
    for (const Vertex& vertex : vertices)
        high = glm::max(high, vertex.position);
    return high;
}

const Mesh::Sphere& Mesh::boundingSphere() const {
    if (_sphereVersion == _version) return _sphere;
    _sphereVersion = _version;
    _sphere.center = (boundsMin() + boundsMax()) * 0.5f;
    float farthest = 0;
    for (const Vertex& vertex : vertices)
        farthest = std::max(farthest, glm::length(vertex.position - _sphere.center));
    _sphere.radius = farthest;
    return _sphere;
}

} // namespace engine
