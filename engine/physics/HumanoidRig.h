#pragma once

#include "engine/physics/RagdollSettings.h"

namespace engine {

/// Indices of the humanoid's bones in `HumanoidBones`.
enum HumanoidBone : int {
    HumanoidHip,
    HumanoidChest,
    HumanoidHead,
    HumanoidUpperArmL,
    HumanoidUpperArmR,
    HumanoidHandL,
    HumanoidHandR,
    HumanoidThighL,
    HumanoidThighR,
    HumanoidShinL,
    HumanoidShinR,
};

/// The humanoid ragdoll of 11 bodies, feet at the origin, facing +z. Its arms spread sideways, so
/// neighbours 1.5 units apart hold hands tip to tip.
inline constexpr RagdollBone HumanoidBones[] = {
    {"Hip", -1, {0, 1.0f, 0}, {0.30f, 0.20f, 0.20f}, 3, {}},
    {"Chest", HumanoidHip, {0, 1.35f, 0}, {0.34f, 0.36f, 0.20f}, 3, {0, 1.15f, 0}},
    {"Head", HumanoidChest, {0, 1.70f, 0}, {0.20f, 0.22f, 0.20f}, 1, {0, 1.57f, 0}},
    {"UpperArmL", HumanoidChest, {-0.32f, 1.45f, 0}, {0.26f, 0.10f, 0.10f}, 0.6f, {-0.18f, 1.45f, 0}},
    {"UpperArmR", HumanoidChest, {0.32f, 1.45f, 0}, {0.26f, 0.10f, 0.10f}, 0.6f, {0.18f, 1.45f, 0}},
    {"HandL", HumanoidUpperArmL, {-0.60f, 1.45f, 0}, {0.26f, 0.09f, 0.09f}, 0.5f, {-0.46f, 1.45f, 0}},
    {"HandR", HumanoidUpperArmR, {0.60f, 1.45f, 0}, {0.26f, 0.09f, 0.09f}, 0.5f, {0.46f, 1.45f, 0}},
    {"ThighL", HumanoidHip, {-0.10f, 0.68f, 0}, {0.12f, 0.40f, 0.12f}, 1.5f, {-0.10f, 0.90f, 0}},
    {"ThighR", HumanoidHip, {0.10f, 0.68f, 0}, {0.12f, 0.40f, 0.12f}, 1.5f, {0.10f, 0.90f, 0}},
    {"ShinL", HumanoidThighL, {-0.10f, 0.26f, 0}, {0.10f, 0.40f, 0.10f}, 1, {-0.10f, 0.47f, 0}},
    {"ShinR", HumanoidThighR, {0.10f, 0.26f, 0}, {0.10f, 0.40f, 0.10f}, 1, {0.10f, 0.47f, 0}},
};

} // namespace engine
