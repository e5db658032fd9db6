#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class Button;
class PointerSurface;
class World;

/// The primary pointer (mouse button or first finger): its screen position in pixels from the bottom-left
/// corner, whether it is pressed, and whether it went down or up during this frame. Pointer events are
/// injected (by the window, by input scripts, by tests) and carried out in the input phase of the next
/// frame, in order. A press goes to the topmost element of the canvases under the pointer
/// (Canvas::RaycastAll) and from there to the nearest button or shown pointer surface at or above it; a press
/// that no canvas element takes goes to the topmost shown surface outside every canvas, which covers the
/// screen. Drags and the release go to the surface that took the press; a release over the button that took
/// the press clicks it.
class PointerInput : public WorldSystem {
public:
    enum class Kind { Down, Move, Up };
    struct PointerEvent {
        Kind kind;
        Vector2 position;
    };

    /// The world's pointer, added on first use.
    static PointerInput& Of(World& world);

    /// Movement in pixels from the press position after which moves count as a drag.
    float dragThreshold = 10;
    /// Every pointer event as it is carried out, in order (what a recorder writes).
    Event<const PointerEvent&> OnInputEvent;

    void InjectDown(const Vector2& position) { _queue.push_back({Kind::Down, position}); }
    void InjectMove(const Vector2& position) { _queue.push_back({Kind::Move, position}); }
    void InjectUp(const Vector2& position) { _queue.push_back({Kind::Up, position}); }
    void Inject(const PointerEvent& event) { _queue.push_back(event); }
    /// Events injected and not carried out yet, in order.
    const std::vector<PointerEvent>& pendingEvents() const { return _queue; }

    Vector2 position() const { return _position; }
    bool isPressed() const { return _pressed; }
    bool isDragging() const { return _dragging; }
    /// The pointer went down during this frame.
    bool wentDownThisFrame() const { return _wentDown; }
    /// The pointer went up during this frame.
    bool wentUpThisFrame() const { return _wentUp; }

    /// Surfaces list themselves while shown; the last shown is the topmost.
    void Add(PointerSurface& surface);
    void Remove(PointerSurface& surface);

    void Input(World& world) override;

private:
    void Carry(World& world, const PointerEvent& event);
    /// The surface outside every canvas that lies on top.
    PointerSurface* Topmost() const;
    /// What a press at `position` would reach: a button or a surface (at most one is set).
    void Receiver(World& world, const Vector2& position, Handle<Button>& button,
                  Handle<PointerSurface>& surface) const;

    std::vector<PointerEvent> _queue;
    std::vector<Handle<PointerSurface>> _surfaces;
    Handle<PointerSurface> _pressedSurface;
    Handle<Button> _pressedButton;
    Vector2 _position{0};
    Vector2 _pressPosition{0};
    bool _pressed = false;
    bool _dragging = false;
    bool _wentDown = false;
    bool _wentUp = false;
};

} // namespace engine
