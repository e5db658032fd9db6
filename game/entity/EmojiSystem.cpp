/*
 * Hides a bubble at Start and later pops it up with a random picture. ShowEmoji sets the flag that
 * lets FixedUpdate turn the bubble toward the camera.
 */
#include "game/entity/EmojiSystem.h"

#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"
#include "game/camera/CameraController.h"

namespace game {

void EmojiSystem::Start() {
    if (_holder) _holder->SetActive(false);
    gameObject().SetActive(false);
}

void EmojiSystem::ShowEmoji(bool isHappy, float delay) {
    isShown = true;
    if (!_holder) return;
    _holder->SetActive(true);
    // The bubble is active at once, so zero scale keeps it unseen until the delay has passed.
    _holder->transform().SetLocalScale(engine::Vector3(0));
    const std::vector<std::string>& pictures = isHappy ? happySprites : sadSprites;
    // With an empty list the bubble still appears, with the picture it had before.
    if (_spriteRenderer && !pictures.empty())
        _spriteRenderer->sprite =
            pictures[static_cast<std::size_t>(world().random.Range(0, static_cast<int>(pictures.size())))];
    engine::TweenScale(_holder->transform(), 1.1f, 1).SetEase(engine::Ease::OutBounce).SetDelay(delay);
}

void EmojiSystem::FixedUpdate() {
    if (!isShown || !_holder || !CameraController::instance) return;
    _holder->transform().LookAt(CameraController::instance->transform().position());
}

void EmojiSystem::OnDestroy() {
    // The scale tween writes to the holder's transform and is ended with this component.
    if (_holder) engine::Tweens(world()).KillTarget(_holder->transform());
}

} // namespace game
