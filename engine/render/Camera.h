#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

/// What a camera renders beside colour.
enum class DepthTextureMode { None, Depth };

/// A perspective camera looking along its object's +z, its aspect taken from the screen. The camera of
/// the object tagged "MainCamera" is the main camera. Screen points are pixels from the bottom-left corner
/// with z the distance in front of the camera; viewport points run 0..1 over the screen.
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    /// Vertical field of view in degrees (at `fitAspect` and wider screens, when that is set).
    float fieldOfView = 60;
    /// On a screen narrower than this aspect (width over height) the vertical field widens, so the view
    /// keeps the width it has at this aspect and a taller phone sees more above and below, never less to
    /// the sides. 0 keeps the vertical field as it is.
    float fitAspect = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Kept for the cameras that ask for one; this renderer draws nothing that samples a depth texture,
    /// so no mode changes the picture.
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    /// What the screen shows where nothing is drawn; distant things fade into it.
    Color backgroundColor{0.55f, 0.8f, 1, 1};
    /// Distance where that fade starts and where it is complete (no fade when the end is 0).
    float fogStart = 0;
    float fogEnd = 0;

    /// The first enabled camera on an object tagged "MainCamera", or null.
    static Camera* main(World& world);

    /// Width over height of the screen.
    float aspect() const;
    /// The vertical field of view in degrees on the current screen.
    float verticalFieldOfView() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// World to camera space: x right, y up, z forward (left-handed, as the world).
    Matrix4 worldToCameraMatrix() const;
    /// Camera space to clip space, depth mapped to -1..1 between the clip planes.
    Matrix4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
