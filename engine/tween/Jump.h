#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

/// Hops the position to `end` in `jumps` parabolic jumps (fewer than 1 is 1) peaking about `power` above
/// the drifting baseline, over `duration` seconds. The whole jump takes the tween's ease (the service's
/// default unless set), so every hop keeps its exact parabola. Tagged with the transform's object.
Tween Jump(Transform& transform, const Vector3& end, float power, int jumps, float duration,
           bool snapping = false);
Tween LocalJump(Transform& transform, const Vector3& end, float power, int jumps, float duration,
                bool snapping = false);

} // namespace engine
