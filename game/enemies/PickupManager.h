#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/StagePart.h"

#include <vector>

namespace game {

class MovementSystem;

/// Entry point for a stage's pickups: starts their movers when the stage becomes active.
class PickupManager : public StagePart {
public:
    std::vector<engine::Handle<MovementSystem>> _movementSystems;

    /// Called by the stage when it becomes the active stage: collects the movers below it (the active
    /// ones) and starts each.
    void Init() override;
};

} // namespace game
