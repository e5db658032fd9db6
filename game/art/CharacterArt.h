#pragma once

namespace engine {
class RenderAssets;
}

namespace game {

/// Bone names of the body rig that the player units' model and the enemies' ragdoll bodies share.
namespace bones {
inline constexpr const char* Hip = "Hip";
inline constexpr const char* Chest = "Chest";
inline constexpr const char* Head = "Head";
inline constexpr const char* UpperArmL = "UpperArmL";
inline constexpr const char* UpperArmR = "UpperArmR";
inline constexpr const char* HandL = "HandL";
inline constexpr const char* HandR = "HandR";
inline constexpr const char* ThighL = "ThighL";
inline constexpr const char* ThighR = "ThighR";
inline constexpr const char* ShinL = "ShinL";
inline constexpr const char* ShinR = "ShinR";
} // namespace bones

/// Adds the low-poly characters on that rig, facing +z with the feet at the origin, every body part tinted
/// by the renderer's colour (eyes and brows keep theirs): "Player", round and friendly with its arms at
/// its sides, and "Enemy", bulkier with angry brows and its arms held out to hold hands. A skinned renderer
/// whose object has children named like the bones (the enemy's ragdoll bodies) draws each part on its
/// body; otherwise the parts follow the animator's pose.
void AddCharacterArt(engine::RenderAssets& assets);

} // namespace game
