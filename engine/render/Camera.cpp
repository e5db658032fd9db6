/*
 * Turns a camera's placement and lens settings into matrices and point conversions, reading the
 * screen size anew on each call so that a resize takes effect at once. A world point passes
 * through the view and projection matrices into viewport units, then through the screen size into
 * pixels. OnEnable and OnDisable enter and withdraw the camera in its world's RenderRegistry,
 * which main() asks.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Camera* Camera::main(World& world) {
    return RenderRegistry::Of(world).mainCamera();
}

float Camera::aspect() const {
    return Screen::Of(world()).aspect();
}

int Camera::pixelWidth() const {
    return Screen::Of(world()).width;
}

int Camera::pixelHeight() const {
    return Screen::Of(world()).height;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Unit scale: the camera's own scale never distorts what it sees.
    const Transform& placement = transform();
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1), placement.position()) * glm::mat4_cast(placement.rotation());
    return glm::inverse(cameraToWorld);
}

// Keeps the visible width at fitAspect. With fieldOfView 60 and fitAspect 0.5625, half the width
// at distance 1 is 0.577 * 0.5625 = 0.325; a screen of aspect 0.45 then needs half a height of
// 0.722, about 71.6 degrees in all. The early return also keeps a zero aspect out of the division.
float Camera::verticalFieldOfView() const {
    const float screen = aspect();
    if (fitAspect <= 0 || screen <= 0 || screen >= fitAspect) return fieldOfView;
    const float halfWidth = std::tan(glm::radians(fieldOfView) / 2) * fitAspect;
    return glm::degrees(2 * std::atan(halfWidth / screen));
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView()), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(position, 1);
    const Vector4 clip = projectionMatrix() * view;
    // Behind the camera w is negative: the division mirrors the point, as the engine the game expects does.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    // z is the view-space distance, not clip depth: its sign tells a point behind the camera,
    // which the mirrored x and y cannot.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Screen& screen = Screen::Of(world());
    return {position.x / static_cast<float>(screen.width), position.y / static_cast<float>(screen.height),
            position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Screen& screen = Screen::Of(world());
    return {position.x * static_cast<float>(screen.width), position.y * static_cast<float>(screen.height),
            position.z};
}

void Camera::OnEnable() {
    RenderRegistry::Of(world()).Add(*this);
}

void Camera::OnDisable() {
    RenderRegistry::Of(world()).Remove(*this);
}

} // namespace engine
