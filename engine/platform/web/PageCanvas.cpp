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

/// The page's safe-area inset on one side in points (0 left, 1 top, 2 right, 3 bottom), read from the
/// browser's env(safe-area-inset-*) through a hidden probe element. The script holds no comma outside
/// parentheses, which the macro would take for an argument's end.
double PageInset(int side) {
    return EM_ASM_DOUBLE(
        {
            var probe = document.getElementById("safe-area-probe");
            if (!probe) {
                probe = document.createElement("div");
                probe.id = "safe-area-probe";
                probe.style.cssText = "position:fixed;top:0;left:0;visibility:hidden;pointer-events:none;" +
                                      "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
                                      "env(safe-area-inset-bottom) env(safe-area-inset-left)";
                document.body.appendChild(probe);
            }
            var style = getComputedStyle(probe);
            var value = $0 == 0 ? style.paddingLeft
                                : $0 == 1 ? style.paddingTop : $0 == 2 ? style.paddingRight : style.paddingBottom;
            return parseFloat(value) || 0;
        },
        side);
}

/// The insets as fractions of the canvas, which is centred on the page: a side inset only counts where
/// it reaches past the margin beside the canvas.
EdgeInsets CanvasInsets(int width, int height) {
    const double pageWidth = std::max(EM_ASM_INT({ return window.innerWidth; }), 1);
    const double margin = (pageWidth - width) / 2;
    const auto side = [&](int which) {
        return static_cast<float>(std::max(0.0, PageInset(which) - margin) / std::max(width, 1));
    };
    EdgeInsets insets;
    insets.left = side(0);
    insets.right = side(2);
    insets.top = static_cast<float>(PageInset(1) / std::max(height, 1));
    insets.bottom = static_cast<float>(PageInset(3) / std::max(height, 1));
    return insets;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* argument) {
    int width = 0, height = 0;
    CanvasSize(width, height);
    Window& window = *static_cast<Window*>(argument);
    window.Resize(width, height);
    window.SetSafeInsets(CanvasInsets(width, height));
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
    window.SetSafeInsets(CanvasInsets(window.width(), window.height()));
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &window, EM_FALSE, OnResize);
}

} // namespace engine
