/*
 * Opens the SDL window with its GL context and releases both in the destructor. Open works in a
 * fixed order: video subsystem, display check, framebuffer attributes, window, context, swap
 * interval. A step that fails for good fills the error text and returns null. Sizes are asked of
 * SDL on each call, so they follow a resize without stored copies.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// SDL reads these attributes when it creates the context, so each attempt sets profile and version
// itself; a second call overwrites what the first left.
void* CreateContext(SDL_Window* window, bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

} // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to its offscreen driver; a window meant for a person must not
    // quietly play where nobody sees it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // Setting SDL_VIDEODRIVER, to whatever value, counts as asking for the driver that was found,
    // so only an unrequested fallback is refused.
    if (settings.onScreen && invisible && !std::getenv("SDL_VIDEODRIVER")) {
        error =
            std::string("no display to open a window on (SDL found only its '") + driver + "' video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // These must be set before SDL_CreateWindow, which chooses the window's pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Window> window(new Window());
    window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!window->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    window->_context = CreateContext(window->_window, false);
    // Without a desktop 3.3 context the same window is tried again with GLES 3.0.
    if (!window->_context) {
        window->_gles = true;
        window->_context = CreateContext(window->_window, true);
    }
    if (!window->_context) {
        error = std::string("cannot create an OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. The
    // result is not checked: a driver may refuse the interval and the window still opens.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return window;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(_window, width, height);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

} // namespace engine
