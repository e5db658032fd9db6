#pragma once

#include "engine/platform/Window.h"

#include <cstdlib>
#include <string>

namespace gltest {

/// One offscreen window for the whole test program (sized by the first call), never closed: Mesa's
/// driver leaves allocations behind when it is unloaded, which the leak checker would report against
/// every test.
inline engine::Window* SharedWindow(int width, int height, std::string& error) {
    static engine::Window* window = [&] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Window::Settings settings;
        settings.width = width;
        settings.height = height;
        settings.vsync = false;
        settings.resizable = false;
        return engine::Window::Open(settings, error).release();
    }();
    return window;
}

} // namespace gltest
