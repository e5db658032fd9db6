/*
 * Moves an on-screen element toward the pointer every frame and swaps two images on press and
 * release, beginning with the released one.
 */
#include "game/input/MouseCursor.h"

#include "engine/core/World.h"
#include "engine/ui/PointerInput.h"

#include <algorithm>

namespace game {

void MouseCursor::Start() {
    Show(false);
}

void MouseCursor::Update() {
    const engine::PointerInput& pointer = engine::PointerInput::Of(world());
    if (engine::RectTransform* holder = _holderRect.Get()) {
        // Smoothing on real time, so slow motion does not drag the cursor behind the finger.
        engine::Transform& placement = holder->transform();
        // Share of the remaining distance covered this frame: 0.016 s gives 0.16, and from 0.1 s
        // on the clamp lands exactly on the target instead of overshooting.
        const float t = std::clamp(world().time.unscaledDeltaTime() * 10, 0.0f, 1.0f);
        const engine::Vector3 target(pointer.position(), 0);
        placement.SetPosition(placement.position() + (target - placement.position()) * t);
    }
    if (pointer.wentDownThisFrame())
        Show(true);
    else if (pointer.wentUpThisFrame())
        Show(false);
}

void MouseCursor::Show(bool down) {
    if (_downGO) _downGO->SetActive(down);
    if (_upGO) _upGO->SetActive(!down);
}

} // namespace game
