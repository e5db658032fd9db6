#pragma once

#include "engine/platform/Window.h"

namespace engine {

/// The game's canvas on the page: the whole page when it is portrait, a centred portrait column (9:16)
/// on a wider page, drawn at the device-pixel ratio.
class PageCanvas {
public:
    /// Window settings for the canvas at the page's present size.
    static Window::Settings Settings();
    /// Keeps `window` at the canvas size as the page is resized or the phone turned.
    static void Follow(Window& window);
};

} // namespace engine
