/*
 * Builds tweens for canvas components out of pairs of functions, one reading the animated value
 * into a Vector4 and one writing it back. Each public function packs its end value in the layout
 * its pair uses, and Make hands both to the TweenService of the target's world. The pairs capture
 * nothing: the component and the axis come in through the ShortcutTarget, so one constant serves
 * every element.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/World.h"
#include "engine/tween/ShortcutAccess.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

const ShortcutAccess GroupAlpha{
    .read = [](const ShortcutTarget& t, Vector4& v) { v.x = t.As<CanvasGroup>().alpha; },
    .write = [](const ShortcutTarget& t, const Vector4& v) { t.As<CanvasGroup>().alpha = v.x; },
};
// Writing through SetValue clamps the value, moves the fill and handle, and raises onValueChanged
// on each step that changes it.
const ShortcutAccess SliderValue{
    .read = [](const ShortcutTarget& t, Vector4& v) { v.x = t.As<Slider>().value(); },
    .write = [](const ShortcutTarget& t, const Vector4& v) { t.As<Slider>().SetValue(v.x); },
};
// Only x and y carry the position; z and w are 0 when read and dropped when written. The element
// itself moves at its next layout.
const ShortcutAccess AnchoredPosition{
    .read = [](const ShortcutTarget& t,
               Vector4& v) { v = Vector4(t.As<RectTransform>().anchoredPosition, 0, 0); },
    .write = [](const ShortcutTarget& t,
                const Vector4& v) { t.As<RectTransform>().anchoredPosition = Vector2(v); },
    .components = 2,
};
// Touches a single coordinate, so a tween of x and one of y can run on the same element together.
const ShortcutAccess AnchoredPositionAxis{
    .read = [](const ShortcutTarget& t, Vector4& v) { v.x = t.As<RectTransform>().anchoredPosition[t.axis]; },
    .write = [](const ShortcutTarget& t,
                const Vector4& v) { t.As<RectTransform>().anchoredPosition[t.axis] = v.x; },
};

Tween Make(Component& target, const ShortcutAccess& access, const Vector4& end, float duration,
           int axis = 0) {
    return Tweens(target.world()).CreateShortcut(access, target, end, duration, axis);
}

} // namespace

Tween TweenFade(CanvasGroup& group, float alpha, float duration) {
    return Make(group, GroupAlpha, Vector4(alpha, 0, 0, 0), duration);
}

Tween TweenValue(Slider& slider, float end, float duration, bool snapping) {
    return Make(slider, SliderValue, Vector4(end, 0, 0, 0), duration).SetSnapping(snapping);
}

Tween TweenAnchorPos(RectTransform& rect, const Vector2& end, float duration, bool snapping) {
    return Make(rect, AnchoredPosition, Vector4(end, 0, 0), duration).SetSnapping(snapping);
}

Tween TweenAnchorPosAxis(RectTransform& rect, int axis, float end, float duration, bool snapping) {
    // Any axis but 1 becomes 0, which keeps the index into the two-component position in range.
    return Make(rect, AnchoredPositionAxis, Vector4(end, 0, 0, 0), duration, axis == 1 ? 1 : 0)
        .SetSnapping(snapping);
}

Tween TweenColor(Image& image, const Color& end, float duration) {
    return Make(image, shortcutaccess::Color<Image>(), end, duration);
}

Tween TweenColor(Text& text, const Color& end, float duration) {
    return Make(text, shortcutaccess::Color<Text>(), end, duration);
}

Tween TweenFade(Image& image, float alpha, float duration) {
    return Make(image, shortcutaccess::Alpha<Image>(), Vector4(alpha, 0, 0, 0), duration);
}

Tween TweenFade(Text& text, float alpha, float duration) {
    return Make(text, shortcutaccess::Alpha<Text>(), Vector4(alpha, 0, 0, 0), duration);
}

} // namespace engine
