#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Fades and gates a canvas element and everything below it. Nested groups multiply their alphas and
/// combine their gates: an element takes input only when every group above it lets it.
class CanvasGroup : public Component {
public:
    /// Opacity multiplied into every element below, 0..1.
    float alpha = 1;
    /// Whether buttons below react to taps.
    bool interactable = true;
    /// Whether taps can land on elements below at all (false lets them through to what lies behind).
    bool blocksRaycasts = true;

    /// Takes input (taps land here and buttons react) or lets every tap through.
    void SetTakesInput(bool value) {
        interactable = value;
        blocksRaycasts = value;
    }

    /// Product of the alphas of the enabled groups on `object` and its ancestors.
    static float AlphaOf(const GameObject& object);
    /// No enabled group on `object` or above it refuses interaction.
    static bool InteractableAt(const GameObject& object);
    /// No enabled group on `object` or above it lets taps through.
    static bool BlocksRaycastsAt(const GameObject& object);
};

} // namespace engine
