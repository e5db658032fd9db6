#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Text;

// Shortcuts that tween canvas elements through their world's TweenService, tagged with the component.

Tween TweenFade(CanvasGroup& group, float alpha, float duration);
/// The slider clamps every value to its range.
Tween TweenValue(Slider& slider, float end, float duration, bool snapping = false);
Tween TweenAnchorPos(RectTransform& rect, const Vector2& end, float duration, bool snapping = false);
/// One axis of the anchored position (0 = x, 1 = y), the other left to whoever else moves it.
Tween TweenAnchorPosAxis(RectTransform& rect, int axis, float end, float duration, bool snapping = false);
inline Tween TweenAnchorPosX(RectTransform& rect, float end, float duration, bool snapping = false) {
    return TweenAnchorPosAxis(rect, 0, end, duration, snapping);
}
inline Tween TweenAnchorPosY(RectTransform& rect, float end, float duration, bool snapping = false) {
    return TweenAnchorPosAxis(rect, 1, end, duration, snapping);
}
/// Every channel of the colour.
Tween TweenColor(Image& image, const Color& end, float duration);
Tween TweenColor(Text& text, const Color& end, float duration);
/// Alpha only: each tick reads the current colour and writes its alpha.
Tween TweenFade(Image& image, float alpha, float duration);
Tween TweenFade(Text& text, float alpha, float duration);

} // namespace engine
