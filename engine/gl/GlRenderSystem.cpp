/*
 * Turns a world into one shown frame: the window's size goes into Screen, the scene and then the
 * canvas are built into the shared _frame, the backend draws it and the window swaps. When the
 * list of open scenes changes, their meshes and textures go to the backend before that draw. A
 * capture spans calls: a request sets a flag, the next drawn frame stores its pixels, and
 * TakeCapture empties the slot.
 */
#include "engine/gl/GlRenderSystem.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gl/GlBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <set>

namespace engine {

GlRenderSystem::GlRenderSystem(Window& window, std::unique_ptr<GlBackend> backend)
    : WorldSystem(100), _window(window), _backend(std::move(backend)) {}

// Defined here because the header only forward-declares GlBackend, and unique_ptr needs the
// complete type to delete it.
GlRenderSystem::~GlRenderSystem() = default;

void GlRenderSystem::Render(World& world) {
    const int width = _window.drawableWidth();
    const int height = _window.drawableHeight();
    Screen& screen = Screen::Of(world);
    screen.width = width;
    screen.height = height;
    screen.safeInsets = _window.safeInsets();
    PrepareOpenScenes(world);
    // A skipped frame has still updated Screen and readied new scenes; only building, drawing and
    // swapping are left out.
    if (drawOnlyCaptures && !_captureRequested) return;
    _scene.Build(world, _frame);
    _canvas.Build(world, _frame, width, height);
    _stats = _backend->Draw(_frame, width, height, renderScale);
    if (waitForGpu) _backend->Finish();
    // Read before the swap, since the back buffer's contents are undefined after it.
    if (_captureRequested) {
        _captureRequested = false;
        _capture = _backend->ReadPixels(width, height);
    }
    _window.SwapBuffers();
}

void GlRenderSystem::PrepareOpenScenes(World& world) {
    std::vector<const void*> open;
    for (std::size_t i = 0; i < world.scenes().sceneCount(); ++i)
        open.push_back(&world.scenes().GetSceneAt(i));
    // The addresses are only compared, never dereferenced. Order counts too: the same scenes in
    // another order are prepared again.
    if (open == _preparedScenes) return;
    _preparedScenes = open;
    RenderAssets& assets = RenderAssets::Of(world);
    std::set<std::shared_ptr<const Mesh>> meshes;
    std::set<std::shared_ptr<const Picture>> textures{assets.atlas()};
    const auto addMesh = [&](const std::shared_ptr<const Mesh>& mesh) {
        if (mesh) meshes.insert(mesh);
    };
    // Disabled renderers too: the path line shows only once the player drags.
    for (const Renderer* renderer : world.FindObjectsOfType<Renderer>(true)) {
        if (renderer->material && renderer->material->mainTexture)
            textures.insert(renderer->material->mainTexture);
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer)) {
            addMesh(mesh->sharedMesh ? mesh->sharedMesh : assets.FindMesh(mesh->mesh));
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
            addMesh(skinned->sharedMesh ? skinned->sharedMesh : assets.FindMesh(skinned->mesh));
            if (const auto rig = assets.FindModel(skinned->mesh)) {
                for (const Model::Part& part : rig->parts)
                    addMesh(part.mesh);
                for (const Model::Plainer& set : rig->plainer)
                    for (const Model::Part& part : set.parts)
                        addMesh(part.mesh);
            }
        }
    }
    _backend->Prepare({meshes.begin(), meshes.end()}, {textures.begin(), textures.end()});
}

std::optional<Picture> GlRenderSystem::TakeCapture() {
    std::optional<Picture> capture = std::move(_capture);
    // A moved-from optional still holds a value, so without the reset a second call would hand
    // over a moved-from picture.
    _capture.reset();
    return capture;
}

} // namespace engine
