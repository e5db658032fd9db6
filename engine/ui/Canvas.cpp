/*
 * Fits a canvas to the screen, lays out its tree and finds the element under a point. Raycast runs
 * the layout first, so hits are tested against current rectangles. Layout reapplies the screen
 * fit, which is how edits to the public scaling fields take effect without a setter. RaycastAll
 * asks the canvases that OnEnable and OnDisable keep listed in the CanvasRegistry.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PointerSurface.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void LayoutTree(GameObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->rect();
    // Rows write the anchors and positions of their children, so they must run before the
    // recursion lays those children out.
    for (HorizontalLayoutGroup* row : object.GetComponents<HorizontalLayoutGroup>())
        if (row->enabled()) row->Arrange();
    for (std::size_t i = 0; i < object.childCount(); ++i)
        LayoutTree(object.GetChild(i));
}

bool TakesTaps(const GameObject& object) {
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->enabled() && graphic->raycastTarget) return true;
    for (const PointerSurface* surface : object.GetComponents<PointerSurface>())
        if (surface->isShown()) return true;
    return false;
}

// Walks from the top of the drawing order down: last child first, each child before its parent.
GameObject* TopmostHit(GameObject& object, const Vector2& point) {
    if (!object.activeInHierarchy()) return nullptr;
    // Checked before the children, because a group that lets taps through takes the object and its
    // whole subtree out of the search.
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->enabled() && !group->blocksRaycasts) return nullptr;
    for (std::size_t i = object.childCount(); i-- > 0;)
        if (GameObject* hit = TopmostHit(object.GetChild(i), point)) return hit;
    RectTransform* rect = object.GetComponent<RectTransform>();
    // The rectangle is tested only for the object itself, after its children, so a child that
    // sticks out of its parent can still be hit.
    if (rect && TakesTaps(object) && rect->ContainsWorldPoint(point)) return &object;
    return nullptr;
}

} // namespace

void Canvas::Awake() {
    // Apply does nothing without a RectTransform, so it has to exist first.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    Apply();
}

void Canvas::SetScreenSize(const Vector2& pixels) {
    _screenSize = pixels;
    Apply();
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending logarithms makes the mix geometric. A 1440x1280 screen on a 720x1280 reference
    // gives 1 and 0; a match of 0.5 yields 2^0.5, about 1.41, while Expand takes the smaller and
    // yields 1.
    const float byWidth = std::log2(_screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(_screenSize.y / referenceResolution.y);
    const float scale = screenMatchMode == ScreenMatchMode::Expand
                            ? std::exp2(std::min(byWidth, byHeight))
                            : std::exp2(math::Lerp(byWidth, byHeight, math::Clamp01(matchWidthOrHeight)));
    // A screen side of zero has a logarithm of minus infinity, which can end as a scale of 0 or
    // not a number. Apply divides by this result, so 1 replaces it.
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

void Canvas::Apply() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const float scale = scaleFactor();
    rect->anchorMin = Vector2(0);
    rect->anchorMax = Vector2(0);
    rect->pivot = Vector2(0.5f);
    // The size is in canvas units but the position in pixels: at scale 2 a 1440x2560 screen gives
    // a 720x1280 canvas centred at (720, 1280).
    rect->sizeDelta = _screenSize / scale;
    rect->anchoredPosition = _screenSize * 0.5f;
    transform().SetLocalScale(Vector3(scale, scale, 1));
    transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void Canvas::Layout() {
    Apply();
    LayoutTree(gameObject());
}

GameObject* Canvas::Raycast(const Vector2& screenPoint) {
    Layout();
    return TopmostHit(gameObject(), screenPoint);
}

GameObject* Canvas::RaycastAll(World& world, const Vector2& screenPoint) {
    // Walked from the top down: the highest order first, and among equal orders the later canvas.
    const std::vector<Canvas*> canvases = CanvasRegistry::Of(world).InDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = (*it)->Raycast(screenPoint)) return hit;
    return nullptr;
}

void Canvas::OnEnable() {
    CanvasRegistry::Of(world()).Add(*this);
}

void Canvas::OnDisable() {
    CanvasRegistry::Of(world()).Remove(*this);
}

} // namespace engine
