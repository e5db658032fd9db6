/*
 * Turns a world's visible renderers into one frame's DrawList. Build resets the per-frame state,
 * takes the camera's matrices and frustum, then sends each listed renderer to the Add method for
 * its type. Meshes, models and ribbons become instances in mesh batches; shadows, sprites, text
 * and particles pass through PushQuad into three quad lists that share the atlas. Sorting and
 * copying into the frame wait until the walk is over. The Add methods rely on the members Build
 * sets, so they belong inside a Build, while the maps keyed by renderer last between frames.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectSimulation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr const char* RimProperty = "_RimStrength";

/// Drops the states whose renderer has died.
template <typename Map> void Prune(Map& states) {
    // The maps are keyed by address, and a new renderer may be given a dead one's address, so
    // stale entries must not linger.
    std::erase_if(states, [](const auto& entry) { return !entry.second.owner; });
}

/// A strip of quads along `points`, `halfWidth[i]` to each side of point i in the ground plane, facing up;
/// u runs along the strip in widths, v across.
void BuildStrip(Mesh& mesh, const std::vector<Vector3>& points, const std::vector<float>& halfWidth,
                const std::vector<Color>& colors, float uvWidth) {
    mesh.vertices.clear();
    mesh.indices.clear();
    float along = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, so the strip
        // bends evenly at corners; the two ends use their single neighbour.
        const Vector3 ahead = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
        Vector3 flat(ahead.x, 0, ahead.z);
        // A vertical or zero-length step has no direction in the ground plane, and normalizing it
        // would divide by zero, so the strip is laid as if it ran along z.
        if (glm::length(flat) < 1e-6f) flat = Vector3(0, 0, 1);
        const Vector3 side = glm::normalize(Vector3(flat.z, 0, -flat.x)) * halfWidth[i];
        if (i > 0) along += glm::length(points[i] - points[i - 1]);
        // With a width of 0.5 and points 1 apart, u reads 0, 2, 4, so a repeating texture keeps
        // its proportions. A width of 0 leaves u at 0.
        const float u = uvWidth > 0 ? along / uvWidth : 0;
        mesh.vertices.push_back({points[i] - side, Vector3(0, 1, 0), Vector2(u, 0), colors[i]});
        mesh.vertices.push_back({points[i] + side, Vector3(0, 1, 0), Vector2(u, 1), colors[i]});
        if (i == 0) continue;
        const auto b = static_cast<uint32_t>(mesh.vertices.size() - 4);
        // Corners b, b+1 (previous point, left and right) and b+2, b+3 (this point).
        const Vector3 normal = glm::cross(mesh.vertices[b + 2].position - mesh.vertices[b].position,
                                          mesh.vertices[b + 1].position - mesh.vertices[b].position);
        // The winding is chosen for each quad so that its first triangle faces up. For a strip
        // along +z, side is +x and the cross product points to +y, which takes the first order; a
        // sharp turn can swap the sides and needs the other.
        if (normal.y >= 0)
            mesh.indices.insert(mesh.indices.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        else
            mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
    mesh.Touch();
}

// Column 0, 1 or 2 of a model matrix is that local axis in world space, its length being the scale
// along it; column 3 is the position.
Vector3 Column(const Matrix4& m, int c) {
    return Vector3(m[c]);
}

} // namespace

void SceneRenderer::Build(World& world, DrawList& frame) {
    _world = &world;
    _assets = &RenderAssets::Of(world);
    _frame = &frame;
    frame = DrawList();
    _batchIndex.clear();
    _shadows.clear();
    _quads.clear();
    _onTop.clear();
    // May be null, in which case AddTrail and AddParticles draw nothing.
    _effects = world.GetSystem<EffectSimulation>();
    Prune(_ribbons);
    Prune(_bindings);
    Prune(_named);

    Camera* camera = Camera::main(world);
    _frustum = Frustum();
    if (camera) {
        frame.view = camera->worldToCameraMatrix();
        frame.projection = camera->projectionMatrix();
        frame.cameraPosition = camera->transform().position();
        frame.clearColor = camera->backgroundColor;
        frame.fogStart = camera->fogStart;
        frame.fogEnd = camera->fogEnd;
        _camera = frame.cameraPosition;
        _cameraRight = camera->transform().right();
        _cameraUp = camera->transform().up();
        // Past the fog's end everything is the background colour.
        _frustum = Frustum(frame.projection * frame.view, _camera, camera->fogEnd);
    }

    const RenderRegistry& registry = RenderRegistry::Of(world);
    // The list is in enabling order, which decides the order of blended mesh batches and of quads
    // at equal depth.
    for (const Handle<Renderer>& handle : registry.renderers()) {
        Renderer* renderer = handle.Get();
        if (!renderer || !renderer->isVisible()) continue;
        // The first type that matches takes the renderer, so a class derived from another one
        // tested here must come before it. A renderer that matches none is not drawn.
        if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) {
            const auto shape =
                mesh->sharedMesh ? mesh->sharedMesh : Resolve(*mesh, mesh->mesh, AssetKind::Mesh).mesh;
            const Matrix4 model = mesh->transform().localToWorldMatrix();
            if (shape) AddMesh(*mesh, shape, model);
            // The shadow does not depend on the shape having been found or being in view; its size
            // follows the object's scale along x.
            if (mesh->castBlobShadow)
                AddBlobShadow(Vector3(model[3]), mesh->shadowSize * glm::length(Column(model, 0)));
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            const Matrix4 model = skinned->transform().localToWorldMatrix();
            // A mesh set directly wins over the name; otherwise the name is tried as a model first
            // and then as a plain mesh.
            if (skinned->sharedMesh) {
                AddMesh(*skinned, skinned->sharedMesh, model);
            } else {
                const NamedAsset& named = Resolve(*skinned, skinned->mesh, AssetKind::ModelOrMesh);
                if (named.model)
                    AddModel(*skinned, *named.model, model);
                else if (named.mesh)
                    AddMesh(*skinned, named.mesh, model);
            }
            if (skinned->castBlobShadow)
                AddBlobShadow(Vector3(model[3]), skinned->shadowSize * glm::length(Column(model, 0)));
        } else if (auto* line = dynamic_cast<LineRenderer*>(renderer)) {
            AddLine(*line, _camera);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) {
            AddTrail(*trail, world.time.time());
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(renderer)) {
            AddParticles(*particles);
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
            AddSprite(*sprite);
        } else if (auto* text = dynamic_cast<TextMesh*>(renderer)) {
            AddText(*text);
        }
    }

    SortOpaqueNearToFar(frame);

    const auto farToNear = [](const Quad& a, const Quad& b) { return a.depth > b.depth; };
    // Blended quads must be laid down from far to near. The sort is stable, so the glyphs of one
    // text, which share a depth, keep their order.
    std::stable_sort(_quads.begin(), _quads.end(), farToNear);
    std::stable_sort(_onTop.begin(), _onTop.end(), farToNear);
    // Fetched after the walk, because the look-ups made there can still change the atlas.
    const auto atlas = _assets->atlas();
    // The order of the lists is the order of drawing: ground shadows first, then the ordinary
    // quads, then those that stay on top. Shadows are left in the order they were added.
    for (auto* list : {&_shadows, &_quads, &_onTop}) {
        if (list->empty()) continue;
        DrawList::QuadBatch batch{atlas, list != &_onTop, {}};
        batch.vertices.reserve(list->size() * 6);
        bool outlined = false;
        for (const Quad& quad : *list) {
            batch.vertices.insert(batch.vertices.end(), std::begin(quad.vertices), std::end(quad.vertices));
            // One vertex is enough to ask, since AddText gives all six vertices of a glyph the
            // same outline.
            outlined = outlined || quad.vertices[0].outline.w > 0;
        }
        if (outlined) batch.outlineOffset = _assets->outlineOffset();
        frame.effects.push_back(std::move(batch));
    }
}

// Must run after the last AddMesh of the frame: it moves the batches, so the positions kept in
// _batchIndex no longer hold until Build clears them.
void SceneRenderer::SortOpaqueNearToFar(DrawList& frame) const {
    // Solid things nearest the camera go first, so the depth test turns away the pixels they hide
    // before those are shaded. Blended batches keep their order.
    const auto distance = [&](const DrawList::MeshInstance& instance) {
        return glm::length(Vector3(instance.model[3]) - _camera);
    };
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        DrawList::MeshBatch& batch = frame.meshes[i];
        if (batch.transparent || batch.instances.empty()) continue;
        // Instances at distances 9, 2 and 5 become 2, 5, 9, and the batch then goes by its
        // nearest, 2, ahead of a batch whose nearest is 3.
        std::sort(batch.instances.begin(), batch.instances.end(),
                  [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
        order.emplace_back(distance(batch.instances.front()), i);
    }
    std::stable_sort(order.begin(), order.end());
    // The batches are moved out one by one, so this marks which are already taken; the rest, the
    // transparent ones and any without instances, follow in their old order.
    std::vector<bool> placed(frame.meshes.size(), false);
    std::vector<DrawList::MeshBatch> sorted;
    sorted.reserve(frame.meshes.size());
    for (const auto& [nearest, index] : order) {
        sorted.push_back(std::move(frame.meshes[index]));
        placed[index] = true;
    }
    for (std::size_t i = 0; i < frame.meshes.size(); ++i)
        if (!placed[i]) sorted.push_back(std::move(frame.meshes[i]));
    frame.meshes = std::move(sorted);
}

// Adds one instance of a mesh, joining the batch that has the same mesh, texture, lighting and
// transparency. With ownColor set, the tint is the whole colour; without it, the tint multiplies
// the renderer's resolved colour.
void SceneRenderer::AddMesh(const Renderer& renderer, const std::shared_ptr<const Mesh>& mesh,
                            const Matrix4& model, const Color& tint, bool ownColor) {
    const Mesh::Sphere& bounds = mesh->boundingSphere();
    // The largest axis scale keeps the sphere around the mesh under uneven scaling: a radius of 1
    // scaled by (1, 3, 1) is tested as 3.
    const float scale = std::max(
        {glm::length(Column(model, 0)), glm::length(Column(model, 1)), glm::length(Column(model, 2))});
    if (!_frustum.Sees(Vector3(model * Vector4(bounds.center, 1)), bounds.radius * scale)) return;
    const Material* material = renderer.material.get();
    const Color color = ownColor ? tint : renderer.ResolvedColor() * tint;
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    // The renderer's own override comes first, then the material's value, then 0 without a
    // material.
    const float rim = block.GetFloat(RimProperty, material ? material->GetFloat(RimProperty) : 0);
    const std::shared_ptr<const Picture> texture = material ? material->mainTexture : nullptr;
    const bool lit = material ? material->lit : true;
    // A colour that is not fully opaque makes the instance transparent even when its material is
    // solid, so one mesh can fill two batches, and a fading object leaves the near-to-far sort.
    const bool transparent = color.w < 0.999f || (material && material->transparent);
    const auto key = std::make_tuple(mesh.get(), texture.get(), lit, transparent);
    auto found = _batchIndex.find(key);
    if (found == _batchIndex.end()) {
        found = _batchIndex.emplace(key, _frame->meshes.size()).first;
        _frame->meshes.push_back({mesh, texture, lit, transparent, {}});
    }
    const Vector2 offset = material ? material->mainTextureOffset() : Vector2(0);
    _frame->meshes[found->second].instances.push_back({model, color, rim, offset});
}

// Looks up what a renderer names and keeps the answer until the name or the assets' version
// changes. The kind is not part of that test, so a renderer must ask with the same kind each time,
// as the callers here do.
const SceneRenderer::NamedAsset& SceneRenderer::Resolve(Renderer& renderer, const std::string& name,
                                                        AssetKind kind) {
    NamedAsset& named = _named[&renderer];
    if (named.owner && named.name == name && named.assetsVersion == _assets->version()) return named;
    named = {Handle<Renderer>(&renderer), name, 0, nullptr, nullptr, {}};
    bool known = true;
    switch (kind) {
    case AssetKind::ModelOrMesh:
        named.model = _assets->FindModel(name);
        if (named.model) break;
        [[fallthrough]];
    case AssetKind::Mesh:
        named.mesh = _assets->FindMesh(name);
        known = named.mesh != nullptr;
        break;
    case AssetKind::Picture:
        named.sprite = _assets->FindSprite(name);
        known = _assets->HasPicture(name);
        break;
    }
    // Taken after the look-up, which may have packed the atlas.
    named.assetsVersion = _assets->version();
    // Each unknown name is reported once, however many renderers use it and however often it is
    // looked up again. An empty name is taken as nothing chosen and stays silent.
    if (!known && !name.empty() && _reportedUnknown.insert(name).second)
        _world->log.Warning(
            "'" + renderer.gameObject().name + "' names " +
            (kind == AssetKind::Picture ? "the picture '" : "the mesh '") + name +
            "', which the render assets do not hold: " +
            (kind == AssetKind::Picture ? "it is drawn plain white" : "nothing is drawn for it"));
    return named;
}

// Places the model's bones in world space, picks the set of parts that suits its size on screen,
// and adds each part as a mesh on its bone.
void SceneRenderer::AddModel(SkinnedMeshRenderer& renderer, const Model& rig, const Matrix4& model) {
    // Objects below the renderer named like bones carry them (ragdoll bodies); looked up once.
    BoneBinding& binding = _bindings[&renderer];
    // The binding is built again for a new renderer or a different bone count. Objects added or
    // renamed later are not picked up while both stay the same.
    if (!binding.owner || binding.objects.size() != rig.bones.size()) {
        binding = {Handle<SkinnedMeshRenderer>(&renderer), std::vector<Handle<GameObject>>(rig.bones.size())};
        std::vector<GameObject*> open{&renderer.gameObject()};
        while (!open.empty()) {
            GameObject* at = open.back();
            open.pop_back();
            for (std::size_t c = 0; c < at->childCount(); ++c) {
                GameObject& child = at->GetChild(c);
                const int bone = rig.FindBone(child.name);
                // The first object found for a bone keeps it, so a later one of the same name is
                // ignored.
                if (bone >= 0 && !binding.objects[static_cast<std::size_t>(bone)])
                    binding.objects[static_cast<std::size_t>(bone)] = &child;
                open.push_back(&child);
            }
        }
    }
    _bones.assign(rig.bones.size(), Matrix4(1));
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        if (GameObject* body = binding.objects[i].Get()) {
            // A bone carried by an object takes that object's world matrix as it is, ignoring pose
            // and parent; bones below it without an object of their own still follow it.
            _bones[i] = body->transform().localToWorldMatrix();
            continue;
        }
        const Model::Bone& bone = rig.bones[i];
        Vector3 position = bone.position;
        Quaternion rotation(1, 0, 0, 0);
        // The pose offset adds to the bone's rest position, while the pose rotation stands alone.
        // The first entry naming the bone counts.
        for (const BonePose& posed : renderer.pose)
            if (posed.bone == bone.name) {
                position += posed.offset;
                rotation = posed.rotation;
                break;
            }
        const Matrix4 local = glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation);
        // Reads the parent's finished matrix, so the rig must list parents before their children.
        // A bone without a parent hangs from the renderer itself.
        _bones[i] = (bone.parent >= 0 ? _bones[static_cast<std::size_t>(bone.parent)] : model) * local;
    }
    // Its height on screen, as a fraction of the screen's, seen from the camera at the root bone's
    // distance (a ragdoll's bodies fly far from the renderer's own place).
    const Vector3 at = _bones.empty() ? Vector3(model[3]) : Vector3(_bones[0][3]);
    const float distance = std::max(glm::length(at - _camera), 1e-3f);
    const float scale = glm::length(Column(model, 1));
    // A figure 1.8 high at distance 9, with a projection factor of 2, gives 1.8 * 2 / 18 = 0.2, a
    // fifth of the screen's height. The lower limit on the distance avoids dividing by zero.
    const float screenHeight = rig.height * scale * _frame->projection[1][1] / (2 * distance);
    // Asked only where a figure made at rest would be drawn.
    bool still = false;
    for (const Model::Plainer& set : rig.plainer)
        if (set.atRest && screenHeight < set.below) {
            still = StandsAtRest(rig);
            break;
        }
    for (const Model::Part& part : rig.PartsAt(screenHeight, still)) {
        // Parts without a mesh or with a bone index outside the rig are passed over.
        if (!part.mesh || part.bone < 0 || static_cast<std::size_t>(part.bone) >= _bones.size()) continue;
        const Matrix4 placed = _bones[static_cast<std::size_t>(part.bone)] * part.offset;
        // An untinted part keeps its own colour; a tinted one is multiplied by the renderer's.
        AddMesh(renderer, part.mesh, placed, part.color, !part.tinted);
    }
}

// Tells whether each bone is within a small tolerance of its rest place and unturned relative to
// the root. Where the root itself stands or faces does not matter, since its matrix is divided
// out, and the renderer's scale with it.
bool SceneRenderer::StandsAtRest(const Model& rig) const {
    if (_bones.empty()) return true;
    // Each bone seen from the root, in the model's own size: where it stands at rest, not turned.
    const Matrix4 fromRoot = glm::inverse(_bones[0]);
    const std::vector<Vector3> rest = rig.RestFromRoot();
    constexpr float Reach = 0.02f, Turn = 0.02f;
    for (std::size_t i = 1; i < _bones.size(); ++i) {
        const Matrix4 bone = fromRoot * _bones[i];
        if (glm::length(Vector3(bone[3]) - rest[i]) > Reach) return false;
        // An unturned bone has the unit axes as its columns. Comparing them catches a bone that
        // turns in place, which the position test misses.
        for (int axis = 0; axis < 3; ++axis)
            if (glm::length(Column(bone, axis) - Vector3(Matrix4(1)[axis])) > Turn) return false;
    }
    return true;
}

void SceneRenderer::AddBlobShadow(const Vector3& position, float size) {
    const RenderAssets::Sprite sprite = _assets->FindSprite("Shadow");
    // Fainter and smaller the higher the object is above the ground.
    const float height = std::max(position.y - shadowHeight, 0.0f);
    // At 2 above the ground the fade is 1 - 2 / 4 = 0.5, giving half the size and an alpha of
    // 0.275. From 3.2 upwards it stays at 0.2, so the shadow never vanishes.
    const float fade = std::clamp(1 - height / 4, 0.2f, 1.0f);
    const Vector3 center(position.x, shadowHeight, position.z);
    PushQuad(_shadows, center, Vector3(size * 0.5f * fade, 0, 0), Vector3(0, 0, size * 0.5f * fade),
             sprite.uvMin, sprite.uvMax, Color(1, 1, 1, 0.55f * fade));
}

// The mesh is kept for the renderer's lifetime and refilled by BuildStrip, instead of being made
// anew each frame.
const std::shared_ptr<Mesh>& SceneRenderer::RibbonOf(Renderer& renderer) {
    RibbonState& state = _ribbons[&renderer];
    if (!state.owner) state = {Handle<Renderer>(&renderer), std::make_shared<Mesh>()};
    return state.mesh;
}

void SceneRenderer::AddLine(LineRenderer& line, const Vector3& toCamera) {
    (void)toCamera;
    if (line.positionCount() < 2) return;
    const std::shared_ptr<Mesh>& mesh = RibbonOf(line);
    const std::vector<Vector3>& points = line.positions();
    BuildStrip(*mesh, points, std::vector<float>(points.size(), line.width * 0.5f),
               std::vector<Color>(points.size(), Color(1)), line.width);
    // The points are used as world positions, hence the identity matrix.
    AddMesh(line, mesh, Matrix4(1));
}

void SceneRenderer::AddTrail(TrailRenderer& trail, double now) {
    if (!_effects) return;
    const std::vector<EffectSimulation::TrailPoint>& laid = _effects->pointsOf(trail);
    if (laid.size() < 2) return;
    std::vector<Vector3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (const EffectSimulation::TrailPoint& point : laid) {
        // The share of life left drives both width and alpha: with a time of 2, a point laid 0.5
        // ago has 0.75 left. A time of 0 gives 0 and avoids the division.
        const float left = trail.time > 0 ? 1 - static_cast<float>(now - point.time) / trail.time : 0;
        points.push_back(point.position);
        widths.push_back(trail.width * 0.5f * left);
        colors.emplace_back(1, 1, 1, left);
    }
    const std::shared_ptr<Mesh>& mesh = RibbonOf(trail);
    BuildStrip(*mesh, points, widths, colors, 0);
    const Color color = trail.ResolvedColor();
    // The trail gets a batch of its own, unlit and transparent, without the frustum test of
    // AddMesh. Being appended, it leaves the positions in _batchIndex valid.
    _frame->meshes.push_back({mesh, nullptr, false, true, {{Matrix4(1), color, 0, Vector2(0)}}});
}

void SceneRenderer::AddParticles(ParticleSystem& system) {
    if (!_effects) return;
    const std::vector<EffectSimulation::Particle>& particles = _effects->particlesOf(system);
    const RenderAssets::Sprite sprite = Resolve(system, system.sprite, AssetKind::Picture).sprite;
    const Color tint = system.ResolvedColor();
    for (const EffectSimulation::Particle& particle : particles) {
        const float life = particle.age / particle.lifetime;
        const float size = particle.size * glm::mix(1.0f, system.endSizeFactor, life) * 0.5f;
        const float c = std::cos(particle.angle), s = std::sin(particle.angle);
        // The camera's right and up turned by the particle's angle: the quad keeps facing the
        // camera and spins in the screen plane.
        const Vector3 r = (_cameraRight * c + _cameraUp * s) * size;
        const Vector3 u = (_cameraUp * c - _cameraRight * s) * size;
        Color color = particle.color * tint;
        // Full alpha for the first two thirds of its life, then a straight fade: at 0.9 of its
        // life the factor is 0.3.
        color.w *= std::min(1.0f, (1 - life) * 3);
        PushQuad(_quads, particle.position, r, u, sprite.uvMin, sprite.uvMax, color);
    }
}

void SceneRenderer::AddSprite(SpriteRenderer& sprite) {
    const Matrix4 model = sprite.transform().localToWorldMatrix();
    Vector3 right = Column(model, 0) * sprite.size.x * 0.5f;
    const Vector3 up = Column(model, 1) * sprite.size.y * 0.5f;
    const Vector3 center(model[3]);
    const RenderAssets::Sprite place = Resolve(sprite, sprite.sprite, AssetKind::Picture).sprite;
    // A flat picture lies along the object's x and z axes and joins the shadows under the other
    // quads, so alwaysOnTop and sortingOrder have no effect on it.
    if (place.flat) {
        PushQuad(_shadows, center, right, Column(model, 2) * sprite.size.y * 0.5f, place.uvMin, place.uvMax,
                 sprite.color * sprite.ResolvedColor());
        return;
    }
    // Seen from behind, the picture is turned around rather than mirrored.
    if (glm::dot(Column(model, 2), _camera - center) > 0) right = -right;
    PushQuad(sprite.alwaysOnTop ? _onTop : _quads, center, right, up, place.uvMin, place.uvMax,
             sprite.color * sprite.ResolvedColor(), SortDepth(center, sprite.sortingOrder));
}

void SceneRenderer::AddText(const TextMesh& text) {
    const Font* font = _assets->font();
    if (!font || text.text.empty()) return;
    const Matrix4 model = text.transform().localToWorldMatrix();
    Vector3 right = Column(model, 0) * text.fontSize;
    const Vector3 up = Column(model, 1) * text.fontSize;
    const Vector3 center(model[3]);
    if (glm::dot(Column(model, 2), _camera - center) > 0) right = -right;
    float width = 0;
    const std::vector<Font::Glyph> glyphs = font->Layout(text.text, text.maxVisibleCharacters, width);
    // Centres the text on the object, in units of the font size: a width of 3 shifts it by -1.5,
    // and an ascent of 0.8 with a descent of -0.2 by -0.3.
    const Vector2 shift(-width * 0.5f, -(font->ascent() + font->descent()) * 0.5f);
    std::vector<Quad>& into = text.alwaysOnTop ? _onTop : _quads;
    const float depth = SortDepth(center, text.sortingOrder);
    // The outline is drawn with the letters, from the font's outline field: each glyph grows by the
    // outline's width and a little room to smooth its edge.
    const float reach = font->outlineReach();
    // The outline field holds distances only up to reach, so wider outlines are cut to it. With a
    // reach of 0.1, a width of 0.05 grows each glyph by 0.07 and is stored as 0.5.
    const float outline = text.outlineColor.w > 0 ? std::clamp(text.outlineWidth, 0.0f, reach) : 0;
    const float grow = outline > 0 ? outline + reach * 0.2f : 0;
    const Color color = text.color * text.ResolvedColor();
    for (const Font::Glyph& tight : glyphs) {
        const Font::Glyph glyph = grow > 0 ? font->Grown(tight, grow) : tight;
        const Vector2 mid = (glyph.min + glyph.max) * 0.5f + shift;
        const Vector2 half = (glyph.max - glyph.min) * 0.5f;
        const std::size_t before = into.size();
        PushQuad(into, center + right * mid.x + up * mid.y, right * half.x, up * half.y,
                 _assets->GlyphUv(glyph.uvMin), _assets->GlyphUv(glyph.uvMax), color, depth);
        // PushQuad adds nothing for a glyph out of view, and back() would then be an earlier quad,
        // perhaps of another renderer, or not exist at all.
        if (outline <= 0 || into.size() == before) continue;
        for (DrawList::Vertex& vertex : into.back().vertices) {
            vertex.outline = text.outlineColor;
            vertex.outlineWidth = outline / reach;
        }
    }
}

// At distance 5 an order of 3 sorts as 4.7, so it is drawn after its neighbours. The result stops
// at 0 because PushQuad takes a negative depth as a request to use the plain distance.
float SceneRenderer::SortDepth(const Vector3& center, int sortingOrder) const {
    // An order step outweighs the few centimetres between the layers of one badge.
    return std::max(glm::length(center - _camera) - 0.1f * static_cast<float>(sortingOrder), 0.0f);
}

// Adds a quad as two triangles, unless it is out of view. right and up are half extents, so their
// lengths added together reach at least to the corners.
void SceneRenderer::PushQuad(std::vector<Quad>& into, const Vector3& center, const Vector3& right,
                             const Vector3& up, const Vector2& uvMin, const Vector2& uvMax,
                             const Color& color, float depth) {
    if (!_frustum.Sees(center, glm::length(right) + glm::length(up))) return;
    // uvMin is the top-left of the picture (v down), drawn at center - right + up.
    Quad quad{depth >= 0 ? depth : glm::length(center - _camera), {}};
    const DrawList::Vertex a{center - right - up, {uvMin.x, uvMax.y}, color};
    const DrawList::Vertex b{center + right - up, {uvMax.x, uvMax.y}, color};
    const DrawList::Vertex c{center + right + up, {uvMax.x, uvMin.y}, color};
    const DrawList::Vertex d{center - right + up, {uvMin.x, uvMin.y}, color};
    // The triangles are a, b, c and a, c, d, sharing the diagonal from bottom left to top right.
    quad.vertices[0] = a;
    quad.vertices[1] = b;
    quad.vertices[2] = c;
    quad.vertices[3] = a;
    quad.vertices[4] = c;
    quad.vertices[5] = d;
    into.push_back(quad);
}

} // namespace engine
