/*
 * Builds simple solids and flat faces as triangle lists whose corners carry their own face normal,
 * which gives the flat-shaded look. Box sends its faces straight to Quad, while the round solids
 * describe a half outline and let Lathe sweep it around y, one Quad per outline step and segment.
 * Plane and Disc emit single triangles. The normal comes from the corner order alone, so reversing
 * the order turns a face inside out.
 */
#include "engine/render/Shapes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::shapes {
namespace {

/// One flat triangle: corners given so that cross(b - a, c - a) points out of the solid.
void Triangle(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c,
              const Vector2& ua = Vector2(0), const Vector2& ub = Vector2(0),
              const Vector2& uc = Vector2(0)) {
    // The cross product's length is twice the triangle's area. A triangle with almost no area has
    // no usable normal, so it is dropped before the division and the mesh stays as it was.
    const Vector3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    if (length <= 1e-12f) return;
    const Vector3 normal = cross / length;
    // Indices count from the start of the whole mesh, so the base has to be read before the new
    // corners are added.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal, ua, Color(1)});
    mesh.vertices.push_back({b, normal, ub, Color(1)});
    mesh.vertices.push_back({c, normal, uc, Color(1)});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

/// A flat four-cornered face a, b, c, d (counter-clockwise seen from outside) as two triangles over four
/// shared corners: a vertex shaded once serves both halves. A corner pair that meets (a pole of a lathe)
/// leaves one triangle.
void Quad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Vector2& ua = {0, 0}, const Vector2& ub = {1, 0}, const Vector2& uc = {1, 1},
          const Vector2& ud = {0, 1}) {
    const Vector3 first = glm::cross(b - a, c - a);
    const Vector3 second = glm::cross(c - a, d - a);
    // When two neighbouring corners coincide, one half has no area. Triangle drops that half and
    // keeps the other with its own normal.
    if (glm::length(first) <= 1e-12f || glm::length(second) <= 1e-12f) {
        Triangle(mesh, a, b, c, ua, ub, uc);
        Triangle(mesh, a, c, d, ua, uc, ud);
        return;
    }
    // Each cross product is as long as twice its half's area, so the larger half weighs more in
    // the shared normal.
    const Vector3 normal = glm::normalize(first + second);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal, ua, Color(1)});
    mesh.vertices.push_back({b, normal, ub, Color(1)});
    mesh.vertices.push_back({c, normal, uc, Color(1)});
    mesh.vertices.push_back({d, normal, ud, Color(1)});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A surface of revolution around y through the profile points (radius, y), bottom to top.
Mesh Lathe(const std::vector<Vector2>& profile, int segments) {
    Mesh mesh;
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int s = 0; s < segments; ++s) {
        const float a0 = step * static_cast<float>(s);
        const float a1 = step * static_cast<float>(s + 1);
        const Vector3 d0(std::cos(a0), 0, std::sin(a0));
        const Vector3 d1(std::cos(a1), 0, std::sin(a1));
        // Written as p + 1 < size because size - 1 would wrap around for an empty outline.
        for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
            const Vector2 low = profile[p];
            const Vector2 high = profile[p + 1];
            const Vector3 l0 = d0 * low.x + Vector3(0, low.y, 0);
            const Vector3 l1 = d1 * low.x + Vector3(0, low.y, 0);
            const Vector3 h0 = d0 * high.x + Vector3(0, high.y, 0);
            const Vector3 h1 = d1 * high.x + Vector3(0, high.y, 0);
            // Angles grow from +x toward +z: seen from outside, l1 lies to the left of l0.
            Quad(mesh, l0, h0, h1, l1);
        }
    }
    return mesh;
}

} // namespace

Mesh Box(const Vector3& size) {
    Mesh mesh;
    const Vector3 h = size * 0.5f;
    const Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // Each side face starts at a bottom corner and goes up first, so u runs upward on all four
    // sides.
    Quad(mesh, p[0], p[3], p[2], p[1]); // -z
    Quad(mesh, p[5], p[6], p[7], p[4]); // +z
    Quad(mesh, p[4], p[7], p[3], p[0]); // -x
    Quad(mesh, p[1], p[2], p[6], p[5]); // +x
    Quad(mesh, p[3], p[7], p[6], p[2]); // +y
    Quad(mesh, p[0], p[1], p[5], p[4]); // -y
    return mesh;
}

Mesh Sphere(float radius, int segments) {
    // The default 10 segments give 5 rings, so 6 outline points from -90 to +90 degrees. At least
    // 2 rings are needed for the outline to leave the axis.
    const int rings = std::max(segments / 2, 2);
    std::vector<Vector2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float angle = glm::pi<float>() * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        profile.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return Lathe(profile, segments);
}

Mesh Cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // The outline goes out along the base, up the wall and back to the axis. The caps touch the
    // axis at radius 0, so each segment yields one triangle per cap and two for the wall: 40
    // triangles at 10 segments.
    return Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

Mesh Capsule(float radius, float height, int segments) {
    // Half the length of the straight wall: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, and the result is a full sphere of that radius, taller than asked.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vector2> profile;
    const int cap = std::max(segments / 4, 1);
    for (int r = 0; r <= cap; ++r) {
        const float angle = glm::half_pi<float>() * (static_cast<float>(r) / static_cast<float>(cap) - 1);
        profile.emplace_back(radius * std::cos(angle), -straight + radius * std::sin(angle));
    }
    // The lower cap ends and the upper cap begins at full radius, so the step between these two
    // points forms the wall. With no straight part the points coincide and Triangle drops the
    // empty faces.
    for (int r = 0; r <= cap; ++r) {
        const float angle = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(cap);
        profile.emplace_back(radius * std::cos(angle), straight + radius * std::sin(angle));
    }
    return Lathe(profile, segments);
}

Mesh Plane(const Vector2& size, const Vector2& uvRepeat) {
    Mesh mesh;
    const Vector2 h = size * 0.5f;
    const Vector3 a(-h.x, 0, -h.y), b(h.x, 0, -h.y), c(h.x, 0, h.y), d(-h.x, 0, h.y);
    // Corners go a, d, c and a, c, b because that order makes the cross product point to +y.
    Triangle(mesh, a, d, c, {0, 0}, {0, uvRepeat.y}, uvRepeat);
    Triangle(mesh, a, c, b, {0, 0}, uvRepeat, {uvRepeat.x, 0});
    return mesh;
}

Mesh Disc(float radius, int segments) {
    Mesh mesh;
    segments = std::max(segments, 3);
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (int s = 0; s < segments; ++s) {
        const float a0 = step * static_cast<float>(s);
        const float a1 = step * static_cast<float>(s + 1);
        const Vector3 p0(radius * std::cos(a0), 0, radius * std::sin(a0));
        const Vector3 p1(radius * std::cos(a1), 0, radius * std::sin(a1));
        // p1 comes before p0 so that the normal points up. The uv maps the disc into the unit
        // square: with radius 2, the rim point (2, 0, 0) gets (1, 0.5).
        Triangle(mesh, Vector3(0), p1, p0, Vector2(0.5f), Vector2(0.5f) + Vector2(p1.x, p1.z) / (2 * radius),
                 Vector2(0.5f) + Vector2(p0.x, p0.z) / (2 * radius));
    }
    return mesh;
}

} // namespace engine::shapes
