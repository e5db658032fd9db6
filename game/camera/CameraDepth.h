#pragma once

#include "engine/core/Component.h"

namespace game {

/// Switches on the main camera's depth texture whenever it is enabled. The renderer reads no depth
/// texture, so the mode it sets has no effect on the picture.
class CameraDepth : public engine::Component {
public:
    void OnEnable() override;
};

} // namespace game
