#pragma once

#include "engine/core/Component.h"

namespace game {

/// Entry point for a stage's pickups: starts their movers when the stage becomes active.
class PickupManager : public engine::Component {
public:
    /// Called by the stage when it becomes the active stage.
    void Init() {}
};

} // namespace game
