#pragma once

#include "engine/anim/AnimationClip.h"

#include <map>
#include <memory>
#include <string>

namespace game {

using ClipSet = std::map<std::string, std::shared_ptr<const engine::AnimationClip>>;

/// The player unit's clips, one per trigger name ("Idle", "BounceBack", "Run", "Stop", "Break", "Cheer",
/// "WalkRight", "WalkLeft", "Headbutt", "Dance", "StrongGesture", "Victory"), for states named like their
/// triggers. One-shot gestures return to "Idle"; "BounceBack" holds its tumble.
ClipSet PlayerClips();

/// The enemy's clips: "Idle" (holding hands in the line), "LegForward" and "LegSideway" (shuffles).
ClipSet EnemyClips();

} // namespace game
