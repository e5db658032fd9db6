#pragma once

#include "engine/ui/PointerInput.h"

#include <vector>

namespace game {

/// The finger movement that bends one path: a press, moves sideways, a release, one pointer event a frame.
struct DragGesture {
    /// Horizontal finger travel of the candidate drags, in screen pixels (positive: to the right), in the
    /// order a search tries them. 0 is a straight path (a short vertical drag).
    static constexpr int Candidates[] = {0,   -180, 180,  -360, 360,  -540, 540,  -720, 720,
                                         -90, 90,   -270, 270,  -450, 450,  -630, 630};
    /// Pixels the finger moves per frame.
    static constexpr float Step = 24;

    /// The events of a drag of `pixels`, centred on the screen, in screen pixels from the bottom-left
    /// corner; inject one per frame.
    static std::vector<engine::PointerInput::PointerEvent> Events(int pixels);
};

} // namespace game
