/*
 * Turns the canvas's insets, fractions of its size, into the anchors of the element.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Update() {
    Fit();
}

void SafeArea::Fit() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    // Without a RectTransform or an enclosing canvas the anchors stay as they are.
    if (!rect || !canvas) return;
    const EdgeInsets& insets = canvas->safeInsets();
    const Vector2 anchorMin(insets.left, insets.bottom);
    // Right and top count inward from 1: a right inset of 0.05 gives 0.95.
    const Vector2 anchorMax(1 - insets.right, 1 - insets.top);
    if (rect->anchorMin != anchorMin) rect->anchorMin = anchorMin;
    if (rect->anchorMax != anchorMax) rect->anchorMax = anchorMax;
}

} // namespace engine
