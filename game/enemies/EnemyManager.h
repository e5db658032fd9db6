#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/StagePart.h"

#include <vector>

namespace game {

class RagdollSpawner;

/// Entry point for a stage's enemy lines: starts them when the stage becomes active.
class EnemyManager : public StagePart {
public:
    std::vector<engine::Handle<RagdollSpawner>> _ragdollSpawners;

    /// Called by the stage when it becomes the active stage: collects the enemy lines below it (the
    /// active ones) and starts each.
    void Init() override;
};

} // namespace game
