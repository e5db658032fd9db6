/*
 * Subscribes a scale punch, with an optional rotation punch, to the click of a button on the same
 * object, and keeps both tweens so that they can be replaced or killed.
 */
#include "game/ui/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Punch.h"
#include "engine/ui/Button.h"

namespace game {

void UIAnimation::Start() {
    if (!autoAddEventToButton) return;
    if (engine::Button* button = gameObject().GetComponent<engine::Button>())
        _onClick = button->OnClickEvent.Add(this, &UIAnimation::ScaleAnimation);
}

void UIAnimation::OnDestroy() {
    punchTween.Kill();
    punchRotTween.Kill();
}

void UIAnimation::ScaleAnimation() {
    if (!customTransform) _transform = &gameObject();
    if (!_transform) return;
    engine::Transform& target = _transform->transform();
    // Completing the running punch first brings the scale back to rest, so the new amplitude is a
    // fraction of the resting scale (0.1 for scale 1) and not of a mid-punch one.
    if (punchTween.isActive()) punchTween.Kill(true);
    punchTween = engine::PunchScale(target, target.localScale() * scaleMultiplier, duration,
                                    {.vibrato = 10, .elasticity = 1})
                     .SetEase(engine::Ease::OutBack);
    if (!punchRotation) return;
    if (punchRotTween.isActive()) punchRotTween.Kill(true);
    punchRotTween = engine::PunchRotation(target, engine::Vector3(0, 0, rotAmount), rotDuration,
                                          {.vibrato = 10, .elasticity = 0})
                        .SetEase(engine::Ease::OutQuad);
}

} // namespace game
