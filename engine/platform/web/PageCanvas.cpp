#include "engine/platform/web/PageCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace engine {
namespace {

constexpr double PortraitAspect = 9.0 / 16.0;

/// The canvas size in page points.
void CanvasSize(int& width, int& height) {
    const int pageWidth = std::max(EM_ASM_INT({ return window.innerWidth; }), 1);
    const int pageHeight = std::max(EM_ASM_INT({ return window.innerHeight; }), 1);
    height = pageHeight;
    width = std::min(pageWidth, static_cast<int>(pageHeight * PortraitAspect + 0.5));
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* argument) {
    int width = 0, height = 0;
    CanvasSize(width, height);
    static_cast<Window*>(argument)->Resize(width, height);
    return EM_FALSE;
}

} // namespace

Window::Settings PageCanvas::Settings() {
    Window::Settings settings;
    CanvasSize(settings.width, settings.height);
    // SDL's own resizing would stretch the canvas over the whole page; Follow keeps it portrait.
    settings.resizable = false;
    return settings;
}

void PageCanvas::Follow(Window& window) {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &window, EM_FALSE, OnResize);
}

} // namespace engine
