#pragma once

#include "engine/core/Math.h"

namespace engine {

class Window;
class World;

/// Carries the window's SDL events into the world once a frame: mouse buttons and motion and touch
/// fingers drive the world's pointer (in drawable pixels from the bottom-left corner; mouse events that SDL
/// makes up from real touches are dropped so a touch counts once), the close button and Esc ask to quit,
/// and minimising or losing focus pauses the game until the window is back.
class SdlInput {
public:
    explicit SdlInput(Window& window) : _window(window) {}

    /// Handles every pending event.
    void Poll(World& world);
    /// Blocks until an event arrives (while paused, so a hidden game costs nothing), then handles them.
    void Wait(World& world);

    /// Where a mouse point (window points from the top-left) reaches the pointer: drawable pixels from
    /// the bottom-left, for a window of `windowSize` points drawn on `drawableSize` pixels.
    static Vector2 PointerFromMouse(const Vector2& windowSize, const Vector2& drawableSize,
                                    const Vector2& mouse);

    bool quitRequested() const { return _quit; }
    /// True while the window is minimised or out of focus.
    bool paused() const { return _minimised || !_focused; }

private:
    void Handle(World& world, const void* event);

    Window& _window;
    bool _quit = false;
    bool _minimised = false;
    bool _focused = true;
    /// The finger that drives the pointer while it is down (SDL finger ids); -1 when none.
    long long _finger = -1;
};

} // namespace engine
