/*
 * Sets the depth texture mode again each time it is enabled, if a main camera exists.
 */
#include "game/camera/CameraDepth.h"

#include "engine/render/Camera.h"

namespace game {

void CameraDepth::OnEnable() {
    if (engine::Camera* camera = engine::Camera::main(world()))
        camera->depthTextureMode = engine::DepthTextureMode::Depth;
}

} // namespace game
