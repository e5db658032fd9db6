/*
 * Turns queued pointer events into presses, drags, releases and clicks. Input empties the queue
 * once a frame and passes the events to Carry, which keeps the press state between frames.
 * Receiver picks the button or surface on a press; on a release it is asked again, to see whether
 * the pointer is still over the same button.
 */
#include "engine/ui/PointerInput.h"

#include "engine/core/HandleList.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerSurface.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

PointerInput& PointerInput::Of(World& world) {
    return world.SystemOf<PointerInput>();
}

void PointerInput::Add(PointerSurface& surface) {
    // Removing first keeps the list free of duplicates and moves a surface that is added again to
    // the back, which Topmost reads first.
    Remove(surface);
    _surfaces.emplace_back(&surface);
}

void PointerInput::Remove(PointerSurface& surface) {
    RemoveWithDead(_surfaces, surface);
}

PointerSurface* PointerInput::Topmost() const {
    for (auto it = _surfaces.rbegin(); it != _surfaces.rend(); ++it)
        if (*it && (*it)->isShown() && !(*it)->gameObject().GetComponentInParent<Canvas>()) return it->Get();
    return nullptr;
}

void PointerInput::Receiver(World& world, const Vector2& position, Handle<Button>& button,
                            Handle<PointerSurface>& surface) const {
    button = nullptr;
    surface = nullptr;
    GameObject* hit = Canvas::RaycastAll(world, position);
    // Only a complete miss falls back to the surfaces outside the canvases. A hit element with no
    // button or surface at or above it absorbs the press, and both handles stay null.
    if (!hit) {
        surface = Topmost();
        return;
    }
    for (GameObject* at = hit; at; at = at->parent()) {
        for (PointerSurface* candidate : at->GetComponents<PointerSurface>())
            if (candidate->isShown()) {
                surface = candidate;
                return;
            }
        // Surfaces win over buttons on the same object. A button with interactable off still takes
        // the press here instead of passing it to a parent; Click then refuses it.
        for (Button* candidate : at->GetComponents<Button>())
            if (candidate->isActiveAndEnabled()) {
                button = candidate;
                return;
            }
    }
}

void PointerInput::Input(World& world) {
    _wentDown = false;
    _wentUp = false;
    std::vector<PointerEvent> due;
    // Events that listeners inject during the loop land in the emptied queue and wait for the next
    // call, so `due` does not change while it is walked.
    due.swap(_queue);
    for (std::size_t i = 0; i < due.size(); ++i) {
        // Moves between two other events of one frame come down to the last, as a window reports them.
        if (due[i].kind == Kind::Move && i + 1 < due.size() && due[i + 1].kind == Kind::Move) continue;
        OnInputEvent.Raise(due[i]);
        Carry(world, due[i]);
    }
}

void PointerInput::Carry(World& world, const PointerEvent& event) {
    _position = event.position;
    switch (event.kind) {
    case Kind::Down:
        // A second Down without an Up between them changes only the position.
        if (_pressed) return;
        _pressed = true;
        _dragging = false;
        _wentDown = true;
        _pressPosition = event.position;
        Receiver(world, event.position, _pressedButton, _pressedSurface);
        if (_pressedSurface) _pressedSurface->onPointerDown.Raise();
        return;
    case Kind::Move:
        if (!_pressed) return;
        // With a threshold of 10, a move from (0, 0) to (6, 8) starts a drag and one to (6, 7)
        // does not. Once dragging, moves back near the press position still count.
        if (!_dragging && glm::distance(event.position, _pressPosition) < dragThreshold) return;
        _dragging = true;
        if (_pressedSurface && _pressedSurface->isShown()) _pressedSurface->onDrag.Raise();
        return;
    case Kind::Up:
        if (!_pressed) return;
        _pressed = false;
        _dragging = false;
        _wentUp = true;
        // The press state is cleared before listeners run, so they already see the pointer as
        // released.
        const Handle<PointerSurface> pressed = std::exchange(_pressedSurface, nullptr);
        if (pressed && pressed->isShown()) pressed->onPointerUp.Raise();
        if (const Handle<Button> button = std::exchange(_pressedButton, nullptr)) {
            Handle<Button> releasedOn;
            Handle<PointerSurface> ignored;
            Receiver(world, event.position, releasedOn, ignored);
            if (releasedOn == button) button->Click();
        }
        return;
    }
}

} // namespace engine
