#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace game {

/// The only way the game drives a character's animation: fires named triggers of its animator after a
/// delay of game time (never within the call, even for a delay of 0), and switches the animator on and off.
class AvatarBody : public engine::Component {
public:
    engine::Handle<engine::Animator> _animator;

    void EnableAnimator();
    void DisableAnimator();

    void PlayIdle(float delay) { PlayAnimation("Idle", delay); }
    void PlayBounceBack(float delay) { PlayAnimation("BounceBack", delay); }
    void PlayRun(float delay) { PlayAnimation("Run", delay); }
    void PlayStopRunning(float delay) { PlayAnimation("Stop", delay); }
    void PlayBreak(float delay) { PlayAnimation("Break", delay); }
    void PlayCheer(float delay) { PlayAnimation("Cheer", delay); }
    void PlayWalkRight(float delay) { PlayAnimation("WalkRight", delay); }
    void PlayWalkLeft(float delay) { PlayAnimation("WalkLeft", delay); }
    void PlayHeadbutt(float delay) { PlayAnimation("Headbutt", delay); }
    void PlayDance(float delay) { PlayAnimation("Dance", delay); }
    void PlayStrongGesture(float delay) { PlayAnimation("StrongGesture", delay); }
    void PlayVictory(float delay) { PlayAnimation("Victory", delay); }

private:
    void PlayAnimation(const std::string& triggerName, float delay);
    engine::Routine _PlayAnim(std::string triggerName, float delay);
};

} // namespace game
