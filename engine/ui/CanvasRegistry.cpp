/*
 * Keeps the list of enabled canvases and sorts it on request. InDrawOrder gives each usable canvas
 * its place in the object tree, then orders by sortingOrder first and by that place among equals.
 * The result is built anew on each call, so changed orders or moved objects need no notification.
 */
#include "engine/ui/CanvasRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/HandleList.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// Where an object comes in a walk of the world's tree: its scene's turn, then the index at each level
/// from its root down. Compared in order, as the walk meets them.
std::vector<std::size_t> TreePlace(World& world, const GameObject& object) {
    std::vector<std::size_t> place;
    for (const Transform* at = &object.transform(); at; at = at->parent())
        place.push_back(at->GetSiblingIndex());
    const SceneManager& scenes = world.scenes();
    // An object whose scene is not among the open ones keeps this value and so comes after all of
    // them.
    std::size_t turn = scenes.sceneCount();
    for (std::size_t s = 0; s < scenes.sceneCount(); ++s)
        if (&scenes.GetSceneAt(s) == &object.scene()) turn = s;
    place.push_back(turn);
    // Collected from the object up to its root and then the scene; comparison needs the scene
    // first.
    std::reverse(place.begin(), place.end());
    return place;
}

} // namespace

CanvasRegistry& CanvasRegistry::Of(World& world) {
    return world.SystemOf<CanvasRegistry>();
}

void CanvasRegistry::Add(Canvas& canvas) {
    AddOnce(_canvases, canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    RemoveWithDead(_canvases, canvas);
}

std::vector<Canvas*> CanvasRegistry::InDrawOrder() const {
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> placed;
    for (const Handle<Canvas>& handle : _canvases) {
        Canvas* canvas = handle.Get();
        if (!canvas || canvas->gameObject().isDestroyed() || !canvas->isActiveAndEnabled()) continue;
        placed.emplace_back(TreePlace(canvas->world(), canvas->gameObject()), canvas);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        // Vectors compare element by element and a prefix sorts first, so a canvas at {0, 2} comes
        // before one nested in it at {0, 2, 1}.
        return a.first < b.first;
    });
    std::vector<Canvas*> canvases;
    for (const auto& [place, canvas] : placed)
        canvases.push_back(canvas);
    return canvases;
}

} // namespace engine
