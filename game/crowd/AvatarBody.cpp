/*
 * Switches a character's animator on and off and fires its triggers from delayed routines.
 */
#include "game/crowd/AvatarBody.h"

namespace game {

void AvatarBody::EnableAnimator() {
    if (_animator) _animator->SetEnabled(true);
}

void AvatarBody::DisableAnimator() {
    if (_animator) _animator->SetEnabled(false);
}

void AvatarBody::PlayAnimation(const std::string& triggerName, float delay) {
    StartRoutine(_PlayAnim(triggerName, delay));
}

// The name is taken by value, because the caller's string may be gone when the routine resumes.
engine::Routine AvatarBody::_PlayAnim(std::string triggerName, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (_animator) _animator->SetTrigger(triggerName);
}

} // namespace game
