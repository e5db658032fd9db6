/*
 * Turns a DrawList into OpenGL calls and keeps the GPU copies of the meshes and pictures it names.
 * Draw runs the frame's passes: opaque meshes, blended meshes, effect quads and, at full
 * resolution, the overlay. The passes fetch their buffers and textures through MeshFor and
 * TextureFor, which upload on first use or after a version change, while ForgetExpired drops
 * copies whose source has gone. Prepare runs the same programs and states ahead of time with
 * invisible triangles. All of it, the destructor included, needs the GL context current, and the
 * passes rely on the blend, cull and depth state set before them.
 */
#include "engine/gl/GlBackend.h"

#include "engine/gl/ShaderSources.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

/// Per-instance data as the mesh shader reads it: model matrix, tint, (rim, uv offset, unused).
struct InstanceData {
    // The attribute pointers read this struct straight from the buffer, so a change to its fields
    // has to be matched in InstanceAttributes.
    Matrix4 model;
    Color tint;
    Vector4 params;
};

// Points attributes 4 to 9 at per-instance data starting `offset` bytes into the buffer. The
// pointers are recorded in the bound vertex array and refer to the bound GL_ARRAY_BUFFER, so both
// must be bound before the call. Locations 0 to 3 belong to the mesh's own vertices.
void InstanceAttributes(GLintptr offset) {
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        // A matrix attribute takes four locations, one per column of 16 bytes: column 2 is
        // location 6, read at offset + 32.
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(offset + column * sizeof(Vector4)));
        // A divisor of 1 moves the attribute on once per instance; at the default of 0 it would
        // move on with each vertex.
        glVertexAttribDivisor(4 + column, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(offset + offsetof(InstanceData, tint)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(offset + offsetof(InstanceData, params)));
    glVertexAttribDivisor(9, 1);
}

} // namespace

// Builds the programs and the objects the passes share. The first program that fails to build ends
// the chain, so the caller gets null and the later programs are not tried.
std::unique_ptr<GlBackend> GlBackend::Create(std::string& error) {
    std::unique_ptr<GlBackend> backend(new GlBackend());
    // The two mesh programs share one pair of sources; the TEXTURED define is what sets the second
    // apart.
    if (!backend->_meshShader.Build(shaders::MeshVertex, shaders::MeshFragment, error) ||
        !backend->_texturedMeshShader.Build(shaders::MeshVertex, shaders::MeshFragment, error,
                                            "#define TEXTURED\n") ||
        !backend->_quadShader.Build(shaders::QuadVertex, shaders::QuadFragment, error) ||
        !backend->_outlinedQuadShader.Build(shaders::QuadVertex, shaders::OutlinedQuadFragment, error))
        return nullptr;
    // Gets just a name here; DrawMeshes and Prepare give it storage and contents when they draw.
    glGenBuffers(1, &backend->_instanceBuffer);
    glGenVertexArrays(1, &backend->_quadVao);
    glGenBuffers(1, &backend->_quadBuffer);
    // The vertex array remembers the quad buffer along with the layout below, so DrawQuads can
    // refill that buffer without setting the pointers again.
    glBindVertexArray(backend->_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, backend->_quadBuffer);
    using Vertex = DrawList::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, outlineWidth)));
    glBindVertexArray(0);

    // One opaque white pixel stands in where a batch has no picture, so quads need no separate
    // untextured program.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &backend->_white);
    glBindTexture(GL_TEXTURE_2D, backend->_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return backend;
}

// Names that are still 0, such as those of a scene target that was not needed, are ignored by the
// glDelete calls.
GlBackend::~GlBackend() {
    for (auto& [key, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    for (auto& [key, texture] : _textures)
        glDeleteTextures(1, &texture.texture);
    glDeleteTextures(1, &_white);
    glDeleteFramebuffers(1, &_sceneTarget.framebuffer);
    glDeleteRenderbuffers(1, &_sceneTarget.color);
    glDeleteRenderbuffers(1, &_sceneTarget.depth);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_quadBuffer);
    glDeleteVertexArrays(1, &_quadVao);
}

// Returns the GPU copy of `mesh`, uploading it when it is new, was replaced at the same address or
// has a new version. `mesh` must not be null. An upload leaves vertex array 0 bound, so callers
// bind the returned one afterwards. Prepare holds on to an entry while later calls add others, so
// the map must keep its elements in place as it grows.
GlBackend::GpuMesh& GlBackend::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& gpu = _meshes[mesh.get()];
    // An address freed and reused by another mesh reads as expired or as a different owner.
    const bool current = gpu.vao && gpu.source.lock() == mesh && gpu.version == mesh->version();
    if (current) return gpu;
    // A changed mesh keeps its GL names and just gets new contents; generating names again would
    // leak the old ones.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    // The entry does not keep the mesh alive, which is what lets ForgetExpired notice that it has
    // gone.
    gpu.source = mesh;
    gpu.version = mesh->version();
    gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Mesh::Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so this has to follow
    // glBindVertexArray; earlier it would change whichever array was bound before.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    using Vertex = Mesh::Vertex;
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return gpu;
}

// Returns the texture name for `picture`, or the white pixel for a null or empty one. It binds the
// texture just when it uploads, so callers bind the result themselves.
GLuint GlBackend::TextureFor(const std::shared_ptr<const Picture>& picture) {
    if (!picture || picture->empty()) return _white;
    GpuTexture& gpu = _textures[picture.get()];
    if (gpu.texture && gpu.source.lock() == picture && gpu.version == picture->version()) return gpu.texture;
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    gpu.source = picture;
    gpu.version = picture->version();
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width(), picture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture->pixels().data());
    // Must follow the upload of level 0, from which the smaller levels are made. The mipmap filter
    // set next needs the full chain, or the texture counts as incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = picture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.texture;
}

// Frees the GPU copies of meshes and pictures that no longer exist. Draw calls it before any pass,
// when no reference from MeshFor is in use.
void GlBackend::ForgetExpired() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vertices);
        glDeleteBuffers(1, &it->second.indices);
        // erase returns the next entry, so the loop moves on by itself just for entries it keeps.
        it = _meshes.erase(it);
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = _textures.erase(it);
    }
}

// Draws the frame into the framebuffer bound at the call, `width` by `height` pixels. With a
// smaller sceneScale the meshes and effects go to an offscreen target that is then stretched over
// the screen, while the overlay keeps full resolution.
GlBackend::Stats GlBackend::Draw(const DrawList& frame, int width, int height, float sceneScale) {
    Stats stats;
    ForgetExpired();
    const float scale = std::clamp(sceneScale, 0.25f, 1.0f);
    // At scale 0.5 a 1080 x 1920 screen gives a 540 x 960 scene. The lower bound of 1 matters for
    // tiny sizes: a width of 1 at 0.25 would round to 0.
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // Compares the rounded sizes, not the scale, so a scale just under 1 that rounds back to the
    // full size skips the offscreen target.
    const bool scaled = sceneWidth != width || sceneHeight != height;
    // The screen's framebuffer is not number 0 on every platform, so it is read here, before
    // BindSceneTarget replaces the binding.
    GLint screen = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    if (scaled) BindSceneTarget(sceneWidth, sceneHeight);
    glViewport(0, 0, sceneWidth, sceneHeight);
    glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1);
    // glClear obeys the depth mask: with writing off, the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Outward faces turn clockwise on screen under the left-handed projection.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(frame, false, stats);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against the opaque depth but leave none of their own, so they do
    // not cut each other out. They blend in the order the list holds them.
    glDepthMask(GL_FALSE);
    DrawMeshes(frame, true, stats);
    // Quads are visible from both sides, whichever way their corners turn.
    glDisable(GL_CULL_FACE);
    DrawQuads(frame.effects, frame.projection * frame.view, stats);

    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneTarget.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(screen));
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // The blit left the scene target bound for reading; this puts both bindings back on the
        // screen, so a later ReadPixels sees the finished frame.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        glViewport(0, 0, width, height);
        ++stats.drawCalls;
    }
    // Maps overlay coordinates in pixels, with the origin at the bottom left and y upwards: on an
    // 800-pixel-wide screen x = 400 lands on 0, the middle.
    const Matrix4 pixels =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    DrawQuads(frame.overlay, pixels, stats);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return stats;
}

// Binds the offscreen target for reading and drawing, creating it on first use and giving it new
// storage when the size changes.
void GlBackend::BindSceneTarget(int width, int height) {
    SceneTarget& target = _sceneTarget;
    if (!target.framebuffer) {
        glGenFramebuffers(1, &target.framebuffer);
        glGenRenderbuffers(1, &target.color);
        glGenRenderbuffers(1, &target.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Comes after the bind, since Draw counts on the target being bound even when its size is
    // unchanged.
    if (target.width == width && target.height == height) return;
    target.width = width;
    target.height = height;
    glBindRenderbuffer(GL_RENDERBUFFER, target.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// Draws the batches whose `transparent` flag matches, one instanced call per batch. Blending,
// culling and depth writing are the caller's to set.
void GlBackend::DrawMeshes(const DrawList& frame, bool transparent, Stats& stats) {
    const Matrix4 viewProjection = frame.projection * frame.view;
    // The fog's amount is distance * scale + offset: 0 at its start, 1 at its end.
    Vector2 fog(0);
    // Without a valid range both factors stay 0, so the fog amount is 0 at any distance; the test
    // also keeps the division below from dividing by zero.
    if (frame.fogEnd > 0 && frame.fogEnd > frame.fogStart) {
        // A start of 20 and an end of 60 give a scale of 0.025 and an offset of -0.5, so a
        // distance of 40 is fogged by half.
        fog.x = 1 / (frame.fogEnd - frame.fogStart);
        fog.y = -frame.fogStart * fog.x;
    }
    // The plain program comes last and so stays in use, which is what `current` assumes below.
    // Swapping the two would send the first batches to the wrong program.
    for (const GlShader* shader : {&_texturedMeshShader, &_meshShader}) {
        shader->Use();
        glUniformMatrix4fv(shader->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        // The direction must not be zero, as normalizing it would divide by zero.
        glUniform3fv(shader->Uniform("uLightDirection"), 1,
                     glm::value_ptr(glm::normalize(frame.lightDirection)));
        glUniform3fv(shader->Uniform("uCamera"), 1, glm::value_ptr(frame.cameraPosition));
        glUniform4fv(shader->Uniform("uRimColor"), 1, glm::value_ptr(frame.rimColor));
        glUniform2fv(shader->Uniform("uFog"), 1, glm::value_ptr(fog));
        // Fog takes the background colour, so distant meshes fade into the cleared screen.
        glUniform4fv(shader->Uniform("uFogColor"), 1, glm::value_ptr(frame.clearColor));
        glUniform1i(shader->Uniform("uTexture"), 0);
    }
    const GLint texturedLit = _texturedMeshShader.Uniform("uLit");
    const GLint plainLit = _meshShader.Uniform("uLit");
    const GlShader* current = &_meshShader;
    glActiveTexture(GL_TEXTURE0);

    std::vector<InstanceData> data;
    for (const DrawList::MeshBatch& batch : frame.meshes) {
        if (batch.transparent != transparent || !batch.mesh || batch.mesh->indices.empty() ||
            batch.instances.empty())
            continue;
        data.clear();
        for (const DrawList::MeshInstance& instance : batch.instances)
            data.push_back(
                {instance.model, instance.color, Vector4(instance.rimStrength, instance.uvOffset, 0)});
        // Fetched before the vertex array is bound below, because an upload ends with array 0
        // bound.
        GpuMesh& gpu = MeshFor(batch.mesh);
        const bool textured = batch.texture && !batch.texture->empty();
        const GlShader* shader = textured ? &_texturedMeshShader : &_meshShader;
        if (shader != current) {
            shader->Use();
            current = shader;
        }
        if (textured) glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        // Uniforms belong to the program in use and keep their value, so this follows the switch
        // and is set again for each batch.
        glUniform1f(textured ? texturedLit : plainLit, batch.lit ? 1.0f : 0.0f);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // Fresh storage for each batch lets draws already queued keep the data they were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)),
                     data.data(), GL_STREAM_DRAW);
        // Each mesh has its own vertex array, and each of those needs its own pointers into the
        // shared instance buffer.
        InstanceAttributes(0);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(data.size()));
        ++stats.drawCalls;
        // A mesh of 36 indices drawn 10 times adds 12 * 10 = 120.
        stats.triangles += gpu.indexCount / 3 * static_cast<int>(data.size());
    }
}

// Draws the batches in list order, their vertices already split into triangles. `matrix` decides
// the space: the camera's for effects, pixels for the overlay. Draw turns blending on and depth
// writing off beforehand.
void GlBackend::DrawQuads(const std::vector<DrawList::QuadBatch>& batches, const Matrix4& matrix,
                          Stats& stats) {
    // As in DrawMeshes, the program set up last is the one `current` starts from.
    for (const GlShader* shader : {&_outlinedQuadShader, &_quadShader}) {
        shader->Use();
        glUniformMatrix4fv(shader->Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(matrix));
        glUniform1i(shader->Uniform("uTexture"), 0);
    }
    const GLint outlineOffset = _outlinedQuadShader.Uniform("uOutlineOffset");
    const GlShader* current = &_quadShader;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    for (const DrawList::QuadBatch& batch : batches) {
        if (batch.vertices.empty()) continue;
        if (batch.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // An offset of exactly zero means no outline and picks the plain program.
        const bool outlined = batch.outlineOffset != Vector2(0);
        const GlShader* shader = outlined ? &_outlinedQuadShader : &_quadShader;
        if (shader != current) {
            shader->Use();
            current = shader;
        }
        if (outlined) glUniform2fv(outlineOffset, 1, glm::value_ptr(batch.outlineOffset));
        // May upload a picture, but that leaves the array buffer binding alone, so the data below
        // still goes to the quad buffer.
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(DrawList::Vertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(batch.vertices.size() / 3);
    }
    // The last batch may have switched the test off.
    glEnable(GL_DEPTH_TEST);
}

// Uploads the given meshes and textures and draws once with the combinations of program, blending
// and depth state that Draw uses. Drivers often put off part of their work until the first such
// draw, which would otherwise stall a frame in play.
void GlBackend::Prepare(const std::vector<std::shared_ptr<const Mesh>>& meshes,
                        const std::vector<std::shared_ptr<const Picture>>& textures) {
    // One mesh with indices is enough for the trial draws, so the last one found serves.
    const GpuMesh* drawable = nullptr;
    for (const auto& mesh : meshes)
        if (mesh && !mesh->indices.empty()) drawable = &MeshFor(mesh);
    // The white texture makes sure there is something to draw with when `textures` is empty; null
    // entries merely repeat it.
    std::vector<GLuint> names{_white};
    for (const auto& texture : textures)
        names.push_back(TextureFor(texture));
    // One instance squeezed to a point and three vertices on one spot: nothing reaches a pixel.
    const InstanceData nothing{Matrix4(0), Color(0), Vector4(0)};
    const DrawList::Vertex spot{Vector3(0), Vector2(0), Color(0)};
    const DrawList::Vertex triangle[3] = {spot, spot, spot};
    // These settings mirror those in Draw. A change there belongs here too, or the trial draws no
    // longer match the real ones.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // The passes of Draw: opaque meshes, blended meshes, world quads, quads over everything.
    for (const bool blended : {false, true}) {
        // Without a mesh there is no vertex array to draw from; the quad passes below still run.
        if (!drawable) break;
        glEnable(GL_CULL_FACE);
        blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        glBindVertexArray(drawable->vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof nothing, &nothing, GL_STREAM_DRAW);
        InstanceAttributes(0);
        _meshShader.Use();
        glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
        _texturedMeshShader.Use();
        for (const GLuint name : names) {
            glBindTexture(GL_TEXTURE_2D, name);
            glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
        }
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STREAM_DRAW);
    // Two programs, two depth settings and each texture: three pictures plus white make 2 * 2 * 4
    // = 16 draws.
    for (const GlShader* shader : {&_quadShader, &_outlinedQuadShader}) {
        shader->Use();
        for (const bool depthTest : {true, false}) {
            depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
            for (const GLuint name : names) {
                glBindTexture(GL_TEXTURE_2D, name);
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
    }
    // Leaves depth testing and writing on, as Draw does when it returns.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Blocks until the GPU has carried out all commands issued so far, so calling it within a frame
// costs time.
void GlBackend::Finish() const {
    glFinish();
}

// Copies the bottom-left `width` by `height` pixels of the framebuffer bound for reading into a
// picture whose first row is the top one.
Picture GlBackend::ReadPixels(int width, int height) const {
    Picture picture(width, height);
    std::vector<uint8_t> rows(picture.pixels().size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3, row 0
    // of the picture comes from row 2 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            rows.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(height - 1 - y)),
            stride,
            picture.pixels().begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)));
    // Alpha is the fourth byte of each pixel. Setting it to 255 keeps whatever alpha the
    // framebuffer held from making the picture see-through.
    for (std::size_t i = 3; i < picture.pixels().size(); i += 4)
        picture.pixels()[i] = 255;
    return picture;
}

} // namespace engine
