#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/gl/GlBackend.h"
#include "engine/render/SceneRenderer.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

class Window;

/// Draws the world into its window in the render phase of every frame: the scene through the main
/// camera, then whatever `drawOverlay` adds (the canvas), then shows the frame.
class GlRenderSystem : public WorldSystem {
public:
    GlRenderSystem(Window& window, std::unique_ptr<GlBackend> backend);

    /// Adds the canvas (or anything drawn over the world) to a frame of the given pixel size.
    std::function<void(World&, DrawList&, int width, int height)> drawOverlay;

    void Render(World& world) override;

    /// Keeps the pixels of the next frame drawn; TakeCapture hands them over once.
    void RequestCapture() { _captureRequested = true; }
    std::optional<Picture> TakeCapture();
    /// Draw calls and triangles of the latest frame.
    const GlBackend::Stats& lastStats() const { return _stats; }
    const DrawList& lastFrame() const { return _frame; }

private:
    Window& _window;
    std::unique_ptr<GlBackend> _backend;
    SceneRenderer _scene;
    DrawList _frame;
    GlBackend::Stats _stats;
    bool _captureRequested = false;
    std::optional<Picture> _capture;
};

} // namespace engine
