#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace game {

/// A short punch of scale, and optionally of rotation, when the button on the same object is tapped or
/// when asked. Each punch first completes the one before, so rapid taps never creep away from the
/// resting scale and rotation.
class UIAnimation : public engine::Component {
public:
    /// Hook the animation to the click of a button on the same object.
    bool autoAddEventToButton = true;
    /// Animate `_transform` as set, instead of the component's own object.
    bool customTransform = false;
    engine::Handle<engine::GameObject> _transform;
    /// Punch size as a fraction of the current scale.
    float scaleMultiplier = 0.1f;
    /// Seconds.
    float duration = 0.2f;
    bool punchRotation = false;
    /// Degrees about the screen axis.
    float rotAmount = 15;
    /// Seconds.
    float rotDuration = 0.2f;
    engine::Tween punchTween;
    engine::Tween punchRotTween;

    void ScaleAnimation();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _onClick;
};

} // namespace game
