/*
 * Works out what the canvas groups on an object and its ancestors jointly allow. One upward walk
 * skips disabled groups and folds the others into a running value, so without an enabled group the
 * starting values stand: full opacity and open gates.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

template <typename Visit> void ForEachGroupUp(const GameObject& object, Visit&& visit) {
    for (const GameObject* at = &object; at; at = at->parent())
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>())
            if (group->enabled()) visit(*group);
}

} // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1;
    // Two nested groups at 0.5 leave 0.25.
    ForEachGroupUp(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool interactable = true;
    ForEachGroupUp(object,
                   [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroupUp(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace engine
