#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// An input surface of the canvas that takes the pointer's press, drag and release. It receives them only
/// while shown (enabled on an active object); it covers the screen, and the topmost shown surface takes a
/// press. The drags and the release of a press go to the surface that took the press, as long as it is
/// still shown.
class PointerSurface : public Component {
public:
    /// A press began on this surface (raised by the pointer).
    Event<> onPointerDown;
    /// The pointer moved while pressed, beyond the drag threshold (raised by the pointer).
    Event<> onDrag;
    /// The press ended (raised by the pointer).
    Event<> onPointerUp;

    bool isShown() const { return isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
