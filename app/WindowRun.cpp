#include "app/WindowRun.h"

#include "app/FramePacer.h"
#include "app/FrameTimes.h"
#include "app/ShippedFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/gl/GlBackend.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderAssets.h"
#include "game/art/ArtLibrary.h"
#ifdef __EMSCRIPTEN__
#include "app/AdaptiveRenderScale.h"
#include "engine/platform/web/BrowserLoop.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#endif

#include <chrono>
#include <cstdio>
#include <iostream>

namespace app {

bool StartDrawing(engine::World& world, engine::Window& window, float renderScale, std::string& error) {
    auto backend = engine::GlBackend::Create(error);
    if (!backend) return false;
    engine::RenderAssets::Of(world).fontPath = ShippedFiles::Find().font.string();
    game::InstallArt(world);
    world.AddSystem<engine::GlRenderSystem>(window, std::move(backend)).renderScale = renderScale;
    return true;
}

#ifdef __EMSCRIPTEN__
namespace {

/// What the browser's frames keep between them.
struct BrowserFrames {
    explicit BrowserFrames(engine::Window& window) : input(window) {}

    engine::SdlInput input;
    bool paused = false;
    std::optional<AdaptiveRenderScale> renderScale;
    /// The start of the frame before, when one ran since the page was shown or the game came back.
    std::optional<std::chrono::steady_clock::time_point> lastFrame;
};

/// Counts the frame starting now towards the render scale, and draws the next ones at the scale it sets.
void AdaptRenderScale(BrowserFrames& frames, engine::World& world) {
    const auto now = std::chrono::steady_clock::now();
    const auto last = std::exchange(frames.lastFrame, now);
    if (!frames.renderScale || !last) return;
    const double interval = std::chrono::duration<double, std::milli>(now - *last).count();
    if (!frames.renderScale->Add(interval)) return;
    if (auto* renderer = world.GetSystem<engine::GlRenderSystem>())
        renderer->renderScale = frames.renderScale->scale();
    std::printf("drawing the world at %.2f of the canvas's size, as the frames allow\n",
                static_cast<double>(frames.renderScale->scale()));
}

} // namespace
#endif

int RunWindow(engine::World& world, engine::Window& window, FramePacer& pacer, FrameTimes* times,
              [[maybe_unused]] bool adaptRenderScale) {
#ifdef __EMSCRIPTEN__
    // The browser runs the frames, none while the page is hidden. This function's stack does not outlive
    // the handover, so the frames keep only the caller's objects and their own.
    auto frames = std::make_shared<BrowserFrames>(window);
    auto* renderer = world.GetSystem<engine::GlRenderSystem>();
    if (adaptRenderScale && renderer) {
        const double pixelsPerPoint =
            static_cast<double>(window.drawableWidth()) / std::max(window.width(), 1);
        frames->renderScale.emplace(AdaptiveRenderScale::ForPixelRatio(pixelsPerPoint));
        renderer->renderScale = frames->renderScale->scale();
    }
    engine::RunBrowserLoop(
        [&world, &pacer, frames] {
            frames->input.Poll(world);
            if (frames->input.quitRequested() || world.quitRequested()) return false;
            if (frames->input.paused() != frames->paused) {
                if (auto* audio = world.GetSystem<engine::AudioSystem>())
                    audio->SetPaused(frames->input.paused());
                if (frames->paused) pacer.Resume();
                frames->paused = frames->input.paused();
                frames->lastFrame.reset();
                if (frames->renderScale) frames->renderScale->Restart();
            }
            if (frames->paused) return true;
            AdaptRenderScale(*frames, world);
            world.Frame();
            return true;
        },
        [&pacer, frames] {
            pacer.Resume();
            frames->lastFrame.reset();
            if (frames->renderScale) frames->renderScale->Restart();
        });
#endif
    using Clock = std::chrono::steady_clock;
    engine::SdlInput input(window);
    // The start of the frame before, when there was one since the run began or came back from a pause.
    Clock::time_point lastFrame = Clock::now();
    double lastProcessor = FrameTimes::ThreadMilliseconds();
    bool counting = false;
    while (!world.quitRequested()) {
        input.Poll(world);
        if (input.quitRequested()) break;
        if (input.paused()) {
            // Nothing moves or sounds while the player is away; the time away is not counted.
            auto* audio = world.GetSystem<engine::AudioSystem>();
            if (audio) audio->SetPaused(true);
            while (input.paused() && !input.quitRequested())
                input.Wait(world);
            if (audio) audio->SetPaused(false);
            pacer.Resume();
            counting = false;
            continue;
        }
        world.Frame();
        const auto now = Clock::now();
        const double processor = FrameTimes::ThreadMilliseconds();
        if (times && counting)
            times->Add(std::chrono::duration<double, std::milli>(now - lastFrame).count(),
                       processor - lastProcessor, world.time.frameCount(), world.time.time());
        lastFrame = now;
        lastProcessor = processor;
        counting = true;
    }
    return 0;
}

int RunScreenshots(engine::World& world, const std::filesystem::path& directory,
                   const std::vector<double>& at) {
    auto* renderer = world.GetSystem<engine::GlRenderSystem>();
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    for (std::size_t index = 0; index < at.size() && !world.quitRequested(); ++index) {
        // The frame drawn at a moment is the first whose real time reaches it.
        while (world.time.realtimeSinceStartup() + 1e-9 < at[index] - 1.0 / 120 && !world.quitRequested())
            world.Frame();
        renderer->RequestCapture();
        world.Frame();
        const auto picture = renderer->TakeCapture();
        char name[64];
        std::snprintf(name, sizeof name, "shot-%02zu-%.2fs.png", index + 1, at[index]);
        std::string error;
        if (!picture || !picture->WritePng((directory / name).string(), error)) {
            std::cerr << "bendrun: " << (error.empty() ? "no frame was drawn" : error) << "\n";
            return 1;
        }
        std::printf("screenshot %s (frame %llu, %d draw calls)\n", (directory / name).string().c_str(),
                    static_cast<unsigned long long>(world.time.frameCount()),
                    renderer->lastStats().drawCalls);
    }
    return 0;
}

} // namespace app
