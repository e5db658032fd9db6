#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace engine::shapes {

// Low-poly, flat-shaded meshes centred on the origin (unless said otherwise), uv over 0..1, white vertices.

/// A box of the given full size.
Mesh Box(const Vector3& size);
/// A sphere of `segments` around and segments / 2 from pole to pole.
Mesh Sphere(float radius, int segments = 10);
/// An upright cylinder (along y) of `height`, base at -height / 2.
Mesh Cylinder(float radius, float height, int segments = 10);
/// An upright capsule (along y): total `height` including the rounded ends.
Mesh Capsule(float radius, float height, int segments = 10);
/// A flat rectangle in the xz plane facing up (+y), `size` along x and z; uv repeats `uvRepeat` times.
Mesh Plane(const Vector2& size, const Vector2& uvRepeat = Vector2(1));
/// A flat disc in the xz plane facing up.
Mesh Disc(float radius, int segments = 16);

/// The same, shared, for renderers.
template <typename... Args> std::shared_ptr<Mesh> Shared(Mesh (*make)(Args...), Args... args) {
    return std::make_shared<Mesh>(make(args...));
}

} // namespace engine::shapes
