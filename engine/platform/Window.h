#pragma once

#include "engine/core/EdgeInsets.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

/// The game's SDL window with an OpenGL context (3.3 core, or GLES 3.0 where desktop GL is missing),
/// current on the calling thread from opening to closing. Offscreen (SDL_VIDEODRIVER=offscreen) it is a
/// drawing surface of the requested size with no window on screen.
class Window {
public:
    struct Settings {
        std::string title = "Bendrun";
        /// Size in screen points; the drawable may have more pixels on a high-DPI screen.
        int width = 720;
        int height = 1280;
        bool resizable = true;
        bool vsync = true;
        /// Meant to be seen: opening fails when SDL finds no display and would draw offscreen (unless
        /// SDL_VIDEODRIVER asks for that).
        bool onScreen = false;
    };

    /// Nothing, with `error` saying why, when there is no display or no usable GL.
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the framebuffer in pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    /// Size of the window in points (what mouse coordinates use).
    int width() const;
    int height() const;
    /// True on a GLES context.
    bool gles() const { return _gles; }
    void SwapBuffers();
    /// Gives the window a new size in points (the page's canvas when it follows the page).
    void Resize(int width, int height);
    /// The edges of the window that a notch or rounded corners take (the page tells them in a browser;
    /// none on the desktop).
    const EdgeInsets& safeInsets() const { return _safeInsets; }
    void SetSafeInsets(const EdgeInsets& insets) { _safeInsets = insets; }

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    EdgeInsets _safeInsets;
};

} // namespace engine
