#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void Mesh::Append(const Mesh& other, const Matrix4& transform, const Color& tint) {
    const auto base = static_cast<uint32_t>(vertices.size());
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (Vertex vertex : other.vertices) {
        vertex.position = Vector3(transform * Vector4(vertex.position, 1));
        vertex.normal = glm::normalize(normalMatrix * vertex.normal);
        vertex.color *= tint;
        vertices.push_back(vertex);
    }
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

} // namespace engine
