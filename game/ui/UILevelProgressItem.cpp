/*
 * Drives a stage dot by scale alone: 0 on Awake, 0.7 while active, 1 when complete, with each step
 * skipped when no rect is assigned.
 */
#include "game/ui/UILevelProgressItem.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void UILevelProgressItem::Awake() {
    if (_rect) _rect->transform().SetLocalScale(engine::Vector3(0));
}

void UILevelProgressItem::SetActive() {
    if (_rect) engine::TweenScale(_rect->transform(), 0.7f, 0.2f).SetEase(engine::Ease::OutBack);
}

void UILevelProgressItem::SetComplete() {
    if (_rect) engine::TweenScale(_rect->transform(), 1, 0.2f);
}

} // namespace game
