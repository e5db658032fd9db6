#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/gl/DrawStats.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"

#include <memory>
#include <optional>

namespace engine {

class GlBackend;
class Window;

/// Draws the world into its window in the render phase of every frame: the scene through the main
/// camera, then the canvases over it, then shows the frame.
class GlRenderSystem : public WorldSystem {
public:
    GlRenderSystem(Window& window, std::unique_ptr<GlBackend> backend);
    ~GlRenderSystem() override;

    void Render(World& world) override;

    /// Draws (and shows) only the frames whose pixels are captured, for a run that nobody watches. The
    /// draw list is still built every frame, so particles and trails age as they would on screen.
    bool drawOnlyCaptures = false;

    /// Keeps the pixels of the next frame drawn; TakeCapture hands them over once.
    void RequestCapture() { _captureRequested = true; }
    std::optional<Picture> TakeCapture();
    /// Draw calls and triangles of the latest frame.
    const DrawStats& lastStats() const { return _stats; }
    const DrawList& lastFrame() const { return _frame; }

private:
    Window& _window;
    std::unique_ptr<GlBackend> _backend;
    SceneRenderer _scene;
    CanvasRenderer _canvas;
    DrawList _frame;
    DrawStats _stats;
    bool _captureRequested = false;
    std::optional<Picture> _capture;
};

} // namespace engine
