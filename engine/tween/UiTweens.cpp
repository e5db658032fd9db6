/*
 * Builds tweens for the values of UI components: alpha, colour, slider value and anchored
 * position. Each factory packs its end value into a Vector4 and hands it to Make with a static
 * access table, and Make creates the tween in the service of the component's own world. Nothing is
 * read here: the service calls the table's read at startup, then its write on each step. The
 * component's life reference goes along as the target.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The comma makes the assignment run first and then returns true. No liveness test is needed here,
// since Startup and Apply check the target before calling in.
const TweenAccess GroupAlpha{
    .read = [](TweenRecord& r, Vector4& v) { return v.x = TargetOf<CanvasGroup>(r).alpha, true; },
    .write = [](TweenRecord& r, const Vector4& v) { return TargetOf<CanvasGroup>(r).alpha = v.x, true; },
};
const TweenAccess SliderValue{
    .read = [](TweenRecord& r, Vector4& v) { return v.x = TargetOf<Slider>(r).value(), true; },
    .write = [](TweenRecord& r, const Vector4& v) { return TargetOf<Slider>(r).SetValue(v.x), true; },
};
// With two components, snapping and speed-based lengths cover both x and y.
const TweenAccess AnchoredPosition{
    .read = [](TweenRecord& r,
               Vector4& v) { return v = Vector4(TargetOf<RectTransform>(r).anchoredPosition, 0, 0), true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TargetOf<RectTransform>(r).anchoredPosition = Vector2(v), true; },
    .components = 2,
};
// Touches a single axis, so one tween on x and another on y can run on the same rect together.
const TweenAccess AnchoredPositionAxis{
    .read = [](TweenRecord& r,
               Vector4& v) { return v.x = TargetOf<RectTransform>(r).anchoredPosition[r.axis], true; },
    .write = [](TweenRecord& r,
                const Vector4& v) { return TargetOf<RectTransform>(r).anchoredPosition[r.axis] = v.x, true; },
};

Tween Make(Component& target, const TweenAccess& access, const Vector4& end, float duration) {
    return Tweens(target.world()).Create(access, end, duration, target.LifeRef());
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
    Tween tween = Make(rect, AnchoredPositionAxis, Vector4(end, 0, 0, 0), duration).SetSnapping(snapping);
    // The axis has to be in the record before the first step, when read uses it to fetch the start
    // value. Any axis other than 1 becomes 0, which keeps the index within the Vector2.
    if (TweenRecord* record = Tweens(rect.world()).Find(tween)) record->axis = axis == 1 ? 1 : 0;
    return tween;
}

Tween TweenColor(Image& image, const Color& end, float duration) {
    return Make(image, tweenaccess::Color<Image>(), end, duration);
}

Tween TweenColor(Text& text, const Color& end, float duration) {
    return Make(text, tweenaccess::Color<Text>(), end, duration);
}

Tween TweenFade(Image& image, float alpha, float duration) {
    return Make(image, tweenaccess::Alpha<Image>(), Vector4(alpha, 0, 0, 0), duration);
}

Tween TweenFade(Text& text, float alpha, float duration) {
    return Make(text, tweenaccess::Alpha<Text>(), Vector4(alpha, 0, 0, 0), duration);
}

} // namespace engine
