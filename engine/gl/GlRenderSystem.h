#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/gl/DrawStats.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GlBackend;
class Window;

/// Draws the world into its window in the render phase of every frame: the scene through the main
/// camera, then the canvases over it, then shows the frame.
class GlRenderSystem : public WorldSystem {
public:
    GlRenderSystem(Window& window, std::unique_ptr<GlBackend> backend);
    ~GlRenderSystem() override;

    /// Waits each frame until the GPU has carried it out before showing it, so a frame's time is the time
    /// it takes to reach the screen (for measuring; a player's frames are left to the driver).
    bool waitForGpu = false;
    /// Fraction of the window's size the world is drawn at (0.25 to 1), for devices too slow to shade
    /// every pixel; the canvas is always drawn at the full size.
    float renderScale = 1;

    void Render(World& world) override;

    /// Builds, draws and shows only the frames whose pixels are captured, for a run that nobody watches
    /// (particles and trails move every frame all the same: the world's EffectSimulation moves them).
    bool drawOnlyCaptures = false;

    /// Keeps the pixels of the next frame drawn; TakeCapture hands them over once.
    void RequestCapture() { _captureRequested = true; }
    std::optional<Picture> TakeCapture();
    /// Draw calls and triangles of the latest frame.
    const DrawStats& lastStats() const { return _stats; }
    const DrawList& lastFrame() const { return _frame; }

private:
    /// Readies the GPU for everything the open scenes may draw (see GlBackend::Prepare), once per set of
    /// open scenes: a level is readied in the frame it appears, behind its loading cover.
    void PrepareOpenScenes(World& world);

    Window& _window;
    std::unique_ptr<GlBackend> _backend;
    SceneRenderer _scene;
    CanvasRenderer _canvas;
    DrawList _frame;
    DrawStats _stats;
    bool _captureRequested = false;
    std::optional<Picture> _capture;
    std::vector<const void*> _preparedScenes;
};

} // namespace engine
