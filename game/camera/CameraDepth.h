#pragma once

#include "engine/core/Component.h"

namespace game {

/// Switches on the main camera's depth texture whenever it is enabled.
class CameraDepth : public engine::Component {
public:
    void OnEnable() override;
};

} // namespace game
