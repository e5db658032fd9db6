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
#include "engine/platform/web/BrowserLoop.h"

#include <memory>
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

int RunWindow(engine::World& world, engine::Window& window, FramePacer& pacer, FrameTimes* times) {
#ifdef __EMSCRIPTEN__
    // The browser runs the frames, none while the page is hidden. This function's stack does not outlive
    // the handover, so the frames keep only the caller's objects and their own.
    engine::RunBrowserLoop(
        [&world, &pacer, input = std::make_shared<engine::SdlInput>(window), paused = false]() mutable {
            input->Poll(world);
            if (input->quitRequested() || world.quitRequested()) return false;
            if (input->paused() != paused) {
                if (auto* audio = world.GetSystem<engine::AudioSystem>()) audio->SetPaused(input->paused());
                if (paused) pacer.Resume();
                paused = input->paused();
            }
            if (paused) return true;
            world.Frame();
            return true;
        },
        [&pacer] { pacer.Resume(); });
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
