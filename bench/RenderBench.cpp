#include "engine/core/World.h"
#include "engine/gl/GlBackend.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/platform/Window.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameFlowManager.h"
#include "game/scenes/GameScenes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The shipped game at 720x1280 on Mesa's software renderer, offscreen: the largest stage (the first of the
// tenth level: fifteen enemies in two lines, an obstacle and two pickups) with a full crowd of ten units
// running, 300 frames of the whole frame loop (game, physics, drawing and the swap). Reports the mean and
// 99th-percentile frame time and the draw calls per frame.
void LargestStage(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    engine::Window::Settings settings;
    settings.vsync = false;
    settings.resizable = false;
    auto window = engine::Window::Open(settings, error);
    auto backend = window ? engine::GlBackend::Create(error) : nullptr;
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto saves = std::filesystem::temp_directory_path() / "bendrun-render-bench";
    std::filesystem::create_directories(saves);
    std::ofstream(saves / "SaveData", std::ios::binary)
        << "\xEF\xBB\xBF{\"currentLevelIndex\":9,\"coinAmount\":0,\"currentStrengthLevel\":1}";

    engine::World world;
    game::GameConfig config;
    config.dataRoot = BENDRUN_DATA_DIR;
    config.saveDirectory = saves;
    if (!game::SetUpGame(world, config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game::InstallArt(world);
    auto& renderer = world.AddSystem<engine::GlRenderSystem>(*window, std::move(backend));
    world.scenes().LoadSceneNow(game::MainSceneName);
    world.Frames(3);
    game::GameFlowManager::instance->OnPlayerPickupEvent.Raise(9);
    game::GameFlowManager::instance->OnGameStartEvent.Raise();
    world.Frames(60);

    std::vector<double> frames;
    long drawCalls = 0;
    for (auto _ : state) {
        frames.clear();
        drawCalls = 0;
        for (int i = 0; i < 300; ++i) {
            const auto start = std::chrono::steady_clock::now();
            world.Frame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            drawCalls += renderer.lastStats().drawCalls;
        }
    }
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (const double ms : frames)
        sum += ms;
    state.counters["mean_ms"] = sum / static_cast<double>(frames.size());
    state.counters["p99_ms"] = frames[static_cast<std::size_t>(static_cast<double>(frames.size()) * 0.99)];
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / static_cast<double>(frames.size());
    state.counters["instances"] = static_cast<double>(renderer.lastFrame().InstanceCount());
}
BENCHMARK(LargestStage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
