#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class PointerSurface;
class World;

/// The primary pointer (mouse button or first finger): its screen position in pixels from the bottom-left
/// corner, whether it is pressed, and whether it went down or up during this frame. Pointer events are
/// injected (by the window, by input scripts, by tests) and carried out in the input phase of the next
/// frame, in order; the press, drag and release notifications go to the pointer surfaces.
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

    void InjectDown(const Vector2& position) { _queue.push_back({Kind::Down, position}); }
    void InjectMove(const Vector2& position) { _queue.push_back({Kind::Move, position}); }
    void InjectUp(const Vector2& position) { _queue.push_back({Kind::Up, position}); }
    void Inject(const PointerEvent& event) { _queue.push_back(event); }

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
    void Carry(const PointerEvent& event);
    PointerSurface* Topmost() const;

    std::vector<PointerEvent> _queue;
    std::vector<Handle<PointerSurface>> _surfaces;
    Handle<PointerSurface> _pressedSurface;
    Vector2 _position{0};
    Vector2 _pressPosition{0};
    bool _pressed = false;
    bool _dragging = false;
    bool _wentDown = false;
    bool _wentUp = false;
};

} // namespace engine
