#include "engine/gl/GlRenderSystem.h"

#include "engine/gl/GlBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"

namespace engine {

GlRenderSystem::GlRenderSystem(Window& window, std::unique_ptr<GlBackend> backend)
    : WorldSystem(100), _window(window), _backend(std::move(backend)) {}

GlRenderSystem::~GlRenderSystem() = default;

void GlRenderSystem::Render(World& world) {
    const int width = _window.drawableWidth();
    const int height = _window.drawableHeight();
    Screen& screen = Screen::Of(world);
    screen.width = width;
    screen.height = height;
    screen.safeInsets = _window.safeInsets();
    _scene.Build(world, _frame);
    _canvas.Build(world, _frame, width, height);
    if (drawOnlyCaptures && !_captureRequested) return;
    _stats = _backend->Draw(_frame, width, height);
    if (_captureRequested) {
        _captureRequested = false;
        _capture = _backend->ReadPixels(width, height);
    }
    _window.SwapBuffers();
}

std::optional<Picture> GlRenderSystem::TakeCapture() {
    std::optional<Picture> capture = std::move(_capture);
    _capture.reset();
    return capture;
}

} // namespace engine
