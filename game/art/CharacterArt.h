#pragma once

#include "engine/physics/HumanoidRig.h"

namespace engine {
class RenderAssets;
}

namespace game {

/// Bone names of the body rig that the player units' model and the enemies' ragdoll bodies share: the
/// humanoid ragdoll's.
namespace bones {
inline constexpr const char* Hip = engine::HumanoidBones[engine::HumanoidHip].name;
inline constexpr const char* Chest = engine::HumanoidBones[engine::HumanoidChest].name;
inline constexpr const char* Head = engine::HumanoidBones[engine::HumanoidHead].name;
inline constexpr const char* UpperArmL = engine::HumanoidBones[engine::HumanoidUpperArmL].name;
inline constexpr const char* UpperArmR = engine::HumanoidBones[engine::HumanoidUpperArmR].name;
inline constexpr const char* HandL = engine::HumanoidBones[engine::HumanoidHandL].name;
inline constexpr const char* HandR = engine::HumanoidBones[engine::HumanoidHandR].name;
inline constexpr const char* ThighL = engine::HumanoidBones[engine::HumanoidThighL].name;
inline constexpr const char* ThighR = engine::HumanoidBones[engine::HumanoidThighR].name;
inline constexpr const char* ShinL = engine::HumanoidBones[engine::HumanoidShinL].name;
inline constexpr const char* ShinR = engine::HumanoidBones[engine::HumanoidShinR].name;
} // namespace bones

/// Adds the low-poly characters on that rig, facing +z with the feet at the origin, every body part tinted
/// by the renderer's colour (eyes and brows keep theirs): "Player", round and friendly with its arms at
/// its sides, and "Enemy", bulkier with angry brows and its arms held out to hold hands. A skinned renderer
/// whose object has children named like the bones (the enemy's ragdoll bodies) draws each part on its
/// body; otherwise the parts follow the animator's pose.
void AddCharacterArt(engine::RenderAssets& assets);

} // namespace game
