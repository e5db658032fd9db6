#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Geometry made in code: triangles over a vertex list. Meshes are shared through std::shared_ptr by the
/// renderers that show them; a mesh edited after it was drawn bumps its version so the backend uploads it
/// again.
class Mesh {
public:
    struct Vertex {
        Vector3 position{0};
        Vector3 normal{0, 1, 0};
        Vector2 uv{0};
        /// Multiplied into the renderer's colour: white takes the material's colour as it is.
        Color color{1};
    };

    std::vector<Vertex> vertices;
    /// Three per triangle, counter-clockwise seen from the front in the engine's left-handed space.
    std::vector<uint32_t> indices;

    /// Marks the geometry as changed.
    void Touch() { ++_version; }
    uint64_t version() const { return _version; }

    /// Adds another mesh's triangles, moved by `transform` and tinted by `tint`.
    void Append(const Mesh& other, const Matrix4& transform = Matrix4(1), const Color& tint = Color(1));
    /// Smallest and largest corner of the vertices; both zero for an empty mesh.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    struct Sphere {
        Vector3 center{0};
        float radius = 0;
    };
    /// A sphere holding every vertex (around the bounds' middle), worked out again only after a Touch.
    const Sphere& boundingSphere() const;

private:
    uint64_t _version = 0;
    mutable Sphere _sphere;
    /// Version the sphere was worked out at; never a version before the first use.
    mutable uint64_t _sphereVersion = UINT64_MAX;
};

} // namespace engine
