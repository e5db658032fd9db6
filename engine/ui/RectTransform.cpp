#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

const Rect& RectTransform::rect() {
    Layout();
    return _rect;
}

uint64_t RectTransform::version() {
    Layout();
    return _version;
}

Vector3 RectTransform::WorldCenter() {
    const Rect& own = rect();
    return transform().TransformPoint(Vector3(own.center(), 0));
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) {
    const Rect& own = rect();
    const Vector3 scale = transform().lossyScale();
    // A collapsed element (scaled to 0 on an axis) covers nothing, and has no inverse.
    if (scale.x == 0 || scale.y == 0) return false;
    const Vector3 local = transform().InverseTransformPoint(Vector3(point, 0));
    return own.Contains(Vector2(local));
}

void RectTransform::Stretch() {
    anchorMin = Vector2(0);
    anchorMax = Vector2(1);
    sizeDelta = Vector2(0);
    anchoredPosition = Vector2(0);
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Layout() {
    RectTransform* parent = ParentRect();
    // Parents first: the parent's rectangle is brought up to date before it is compared.
    const Rect parentRect = parent ? parent->rect() : Rect{};
    const Inputs inputs{anchorMin, anchorMax, pivot, sizeDelta, parent, parent ? parent->_version : 0};
    const Vector3 localPosition = transform().localPosition();
    const Vector2 local(localPosition);
    const bool anchoredWritten = anchoredPosition != _appliedAnchored;
    const bool localWritten = local != _appliedLocal;
    if (_laidOut && inputs == _laidOutFrom && !anchoredWritten && !localWritten) return;

    const Vector2 anchorPoint = parentRect.min + parentRect.size * glm::mix(anchorMin, anchorMax, pivot);
    const Vector2 size = parentRect.size * (anchorMax - anchorMin) + sizeDelta;
    // A move of the object itself (a tween on its transform) becomes the new anchored position.
    if (localWritten && !anchoredWritten) anchoredPosition = local - anchorPoint;
    const Vector2 placed = anchorPoint + anchoredPosition;
    if (placed != local) transform().SetLocalPosition(Vector3(placed, localPosition.z));

    const Rect laidOut{-pivot * size, size};
    if (!_laidOut || laidOut != _rect || placed != _appliedLocal) ++_version;
    _rect = laidOut;
    _laidOutFrom = inputs;
    _appliedAnchored = anchoredPosition;
    _appliedLocal = placed;
    _laidOut = true;
}

} // namespace engine
