#pragma once

#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderAssets.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class EffectSimulation;
class GameObject;
class LineRenderer;
class ParticleSystem;
class RenderAssets;
class Renderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
struct Model;
class TextMesh;
class TrailRenderer;
class World;

/// Turns a world's enabled renderers (from its RenderRegistry) and its main camera into a draw list.
/// Meshes that share a mesh, texture and shading go into one instanced batch; sprites, world text,
/// particles and blob shadows share the asset atlas. Particles and trails are drawn where the world's
/// EffectSimulation has moved them; building a frame moves nothing, however often it is built. What the
/// camera cannot show (outside its view, past the end of its fog, or below an object the registry hides) is
/// left out of the frame.
class SceneRenderer {
public:
    /// Height of the ground that blob shadows lie on.
    float shadowHeight = 0.02f;

    /// Builds the frame for a screen of `width` x `height` pixels (the camera reads the world's Screen).
    void Build(World& world, DrawList& frame);

private:
    /// The strip mesh of a line or a trail, rebuilt every frame it is drawn.
    struct RibbonState {
        Handle<Renderer> owner;
        std::shared_ptr<Mesh> mesh;
    };
    struct BoneBinding {
        Handle<SkinnedMeshRenderer> owner;
        std::vector<Handle<GameObject>> objects;
    };
    /// What a renderer's mesh, model or picture name resolved to, kept until the name or the assets change.
    struct NamedAsset {
        Handle<Renderer> owner;
        std::string name;
        std::uint64_t assetsVersion = 0;
        std::shared_ptr<const Model> model;
        std::shared_ptr<Mesh> mesh;
        RenderAssets::Sprite sprite;
    };
    enum class AssetKind { Mesh, ModelOrMesh, Picture };
    /// Six vertices of one textured quad, with its distance from the camera for back-to-front order.
    struct Quad {
        float depth;
        DrawList::Vertex vertices[6];
    };

    /// Opaque batches and their instances from nearest to farthest; blended batches after, in order.
    void SortOpaqueNearToFar(DrawList& frame) const;
    /// `tint` multiplies the renderer's colour, or replaces it with `ownColor`.
    void AddMesh(const Renderer& renderer, const std::shared_ptr<const Mesh>& mesh, const Matrix4& model,
                 const Color& tint = Color(1), bool ownColor = false);
    /// The asset `renderer` names, looked up again only when the name or the assets changed; a name the
    /// assets do not hold is logged the first time any renderer names it.
    const NamedAsset& Resolve(Renderer& renderer, const std::string& name, AssetKind kind);
    void AddModel(SkinnedMeshRenderer& renderer, const Model& rig, const Matrix4& model);
    /// Whether the bones just placed stand as the rig's do at rest, seen from its root (a line standing
    /// still); a sway or sag of a centimetre or two still counts as standing so.
    bool StandsAtRest(const Model& rig) const;
    void AddBlobShadow(const Vector3& position, float size);
    void AddLine(LineRenderer& line, const Vector3& toCamera);
    void AddTrail(TrailRenderer& trail, double now);
    void AddParticles(ParticleSystem& system);
    /// The strip mesh kept for `renderer`.
    const std::shared_ptr<Mesh>& RibbonOf(Renderer& renderer);
    void AddSprite(SpriteRenderer& sprite);
    void AddText(const TextMesh& text);
    /// Distance used to order see-through quads back to front.
    float SortDepth(const Vector3& center, int sortingOrder) const;
    void PushQuad(std::vector<Quad>& into, const Vector3& center, const Vector3& right, const Vector3& up,
                  const Vector2& uvMin, const Vector2& uvMax, const Color& color, float depth = -1);

    World* _world = nullptr;
    RenderAssets* _assets = nullptr;
    const EffectSimulation* _effects = nullptr;
    DrawList* _frame = nullptr;
    Vector3 _camera{0};
    Vector3 _cameraRight{1, 0, 0};
    Vector3 _cameraUp{0, 1, 0};
    Frustum _frustum;
    std::map<std::tuple<const Mesh*, const Picture*, bool, bool>, std::size_t> _batchIndex;
    std::vector<Matrix4> _bones;
    std::vector<Quad> _shadows;
    std::vector<Quad> _quads;
    std::vector<Quad> _onTop;
    std::map<const Renderer*, RibbonState> _ribbons;
    std::map<const Renderer*, BoneBinding> _bindings;
    std::map<const Renderer*, NamedAsset> _named;
    std::set<std::string> _reportedUnknown;
};

} // namespace engine
