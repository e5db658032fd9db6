#pragma once

#include "engine/core/Math.h"

#include "engine/render/Mesh.h"
#include "engine/render/Picture.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// One frame to draw, as plain data: built by the scene renderer, carried out by a backend in one pass.
struct DrawList {
    /// A mesh drawn once per instance with its own placement and colour.
    struct MeshInstance {
        Matrix4 model{1};
        Color color{1};
        /// Strength of the rim light, in the material's units (0 rests, positive glows, negative dims).
        float rimStrength = 0;
        /// Scroll of the texture coordinates (the main texture's offset).
        Vector2 uvOffset{0};
    };
    struct MeshBatch {
        std::shared_ptr<const Mesh> mesh;
        /// Nothing draws untextured.
        std::shared_ptr<const Picture> texture;
        /// Lit by the sun and sky, or flat colour.
        bool lit = true;
        /// Blended (alpha below 1) batches go after every opaque one.
        bool transparent = false;
        std::vector<MeshInstance> instances;
    };
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
        /// Text only: the colour of the outline around the letters (alpha 0 for none) and its width, as
        /// a part of the font's outline reach (Font::outlineReach).
        Color outline{0};
        float outlineWidth = 0;
    };
    /// Textured triangles, three vertices each, alpha blended.
    struct QuadBatch {
        std::shared_ptr<const Picture> texture;
        /// Hidden behind solid geometry (world effects), or drawn over everything.
        bool depthTest = true;
        std::vector<Vertex> vertices;
        /// From a glyph's place in `texture` to its outline field (RenderAssets::outlineOffset), in a batch
        /// that holds outlined text; 0 draws no outlines.
        Vector2 outlineOffset{0};
    };

    /// The camera: world to view (left-handed, looking along +z) and view to clip space (a left-handed
    /// projection, so the two multiply straight into clip space).
    Matrix4 view{1};
    Matrix4 projection{1};
    Vector3 cameraPosition{0};
    Color clearColor{0.5f, 0.8f, 1, 1};
    /// Direction the sunlight travels.
    Vector3 lightDirection{-0.3f, -1, 0.4f};
    /// Colour of the strongest rim glow.
    Color rimColor{1, 1, 1, 1};
    /// Distance where the fog starts and where it has swallowed everything (none when the end is 0).
    float fogStart = 0;
    float fogEnd = 0;

    std::vector<MeshBatch> meshes;
    /// World-space quads (shadows, particles, sprites, world text), after the meshes, in order.
    std::vector<QuadBatch> effects;
    /// Canvas quads in pixels (origin bottom left), over the world, in order.
    std::vector<QuadBatch> overlay;

    std::size_t InstanceCount() const {
        std::size_t count = 0;
        for (const MeshBatch& batch : meshes)
            count += batch.instances.size();
        return count;
    }
};

} // namespace engine
