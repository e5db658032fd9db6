/*
 * Passes list changes to the shared handle-list helpers, and finds the main camera by walking the
 * camera handles in list order.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/HandleList.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

RenderRegistry& RenderRegistry::Of(World& world) {
    return world.SystemOf<RenderRegistry>();
}

void RenderRegistry::Add(Renderer& renderer) {
    AddOnce(_renderers, renderer);
}

void RenderRegistry::Remove(Renderer& renderer) {
    RemoveWithDead(_renderers, renderer);
}

void RenderRegistry::Add(Camera& camera) {
    AddOnce(_cameras, camera);
}

void RenderRegistry::Remove(Camera& camera) {
    RemoveWithDead(_cameras, camera);
}

Camera* RenderRegistry::mainCamera() const {
    // A handle whose camera has died tests false and is skipped before its object is touched; with
    // several tagged cameras the earliest listed one wins.
    for (const Handle<Camera>& camera : _cameras)
        if (camera && camera->gameObject().CompareTag(Camera::MainCameraTag)) return camera.Get();
    return nullptr;
}

} // namespace engine
