#pragma once

#include "engine/gl/DrawStats.h"
#include "engine/gl/GlShader.h"
#include "engine/render/DrawList.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

/// Carries out draw lists with OpenGL 3.3 core or GLES 3.0 on the context current at construction (which
/// must stay current for the backend's life). Meshes and pictures are uploaded on first use and again when
/// their version changes; meshes draw instanced, one call per batch.
class GlBackend {
public:
    using Stats = DrawStats;

    /// Nothing, with `error` filled, when the shaders do not build on this context.
    static std::unique_ptr<GlBackend> Create(std::string& error);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    /// Draws the frame into the current framebuffer of `width` x `height` pixels. With a `sceneScale`
    /// below 1 the world is drawn into a target of that fraction of the size and stretched over the
    /// framebuffer (fewer pixels to shade on a slow device), and the canvas over it at full size, sharp.
    Stats Draw(const DrawList& frame, int width, int height, float sceneScale = 1);
    /// The framebuffer's pixels, rows from the top.
    Picture ReadPixels(int width, int height) const;
    /// Uploads `meshes` and `textures` now and draws nothing visible in every state a frame's passes use
    /// with each texture bound (and with none), so the driver builds its programs for them here, not at
    /// their first draw in play. A state is keyed by the texture's sampling, so a texture first drawn
    /// later would cost its build then.
    void Prepare(const std::vector<std::shared_ptr<const Mesh>>& meshes,
                 const std::vector<std::shared_ptr<const Picture>>& textures);
    /// Returns once everything drawn so far has been carried out.
    void Finish() const;

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        uint64_t version = 0;
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Picture> source;
        uint64_t version = 0;
        GLuint texture = 0;
    };

    /// The world's target for a scaled frame: colour and depth of the scaled size.
    struct SceneTarget {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };

    GlBackend() = default;
    void BindSceneTarget(int width, int height);
    GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
    GLuint TextureFor(const std::shared_ptr<const Picture>& picture);
    void DrawMeshes(const DrawList& frame, bool transparent, Stats& stats);
    void DrawQuads(const std::vector<DrawList::QuadBatch>& batches, const Matrix4& matrix, Stats& stats);
    void ForgetExpired();

    /// Meshes without a texture, and with one.
    GlShader _meshShader;
    GlShader _texturedMeshShader;
    GlShader _quadShader;
    /// Quads of batches holding outlined text.
    GlShader _outlinedQuadShader;
    GLuint _instanceBuffer = 0;
    GLuint _quadVao = 0;
    GLuint _quadBuffer = 0;
    GLuint _white = 0;
    SceneTarget _sceneTarget;
    std::map<const Mesh*, GpuMesh> _meshes;
    std::map<const Picture*, GpuTexture> _textures;
};

} // namespace engine
