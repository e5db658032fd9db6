#include "engine/core/World.h"
#include "engine/gl/GlBackend.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/platform/Window.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameData.h"
#include "game/core/LevelEntity.h"
#include "game/scenes/GameScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reading the game data and registering the level scenes of a level list of the given length: the time
// per level stays flat as the list grows.
void StartUp(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    const fs::path root = fs::temp_directory_path() / ("bendrun-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(root);
    {
        std::ofstream file(root / "game_data.json");
        file << R"({ "strengthColor": [ { "time": 0, "color": [0, 1, 0] } ], "coinAddAmount": 5,
          "currentStrength": 5, "strengthAddAmount": 10, "strengthPriceMultiplier": 2,
          "defaultStrengthPrice": 100, "Levels": [)";
        for (int i = 1; i <= levels; ++i)
            file << (i > 1 ? "," : "") << R"({ "name": "Level)" << i << R"(", "levelIndex": )" << i << " }";
        file << "] }";
    }
    game::GameConfig config;
    config.dataRoot = root;
    config.saveDirectory = root / "save";
    for (auto _ : state) {
        engine::World world;
        std::string error;
        benchmark::DoNotOptimize(game::SetUpGame(world, config, error));
    }
    fs::remove_all(root);
    state.SetComplexityN(levels);
    state.counters["levels"] = levels;
}
BENCHMARK(StartUp)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point& since) {
    const auto now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - since).count();
    since = now;
    return ms;
}

// A whole start of the shipped game from a first install, as the window opens it (offscreen, 720x1280,
// Mesa's software renderer): the window and GL context, the shaders, the game data and save record, the
// art, the main scene, and the frames up to the first one drawn with the level in place, finished on the
// GPU. The phases are counters in milliseconds.
void StartUpToFirstDrawnFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const fs::path saves =
        fs::temp_directory_path() / ("bendrun-bench-first-frame-" + std::to_string(::getpid()));
    double window = 0, setUp = 0, art = 0, scene = 0, frames = 0;
    for (auto _ : state) {
        fs::remove_all(saves);
        auto at = Clock::now();
        std::string error;
        engine::Window::Settings settings;
        settings.vsync = false;
        settings.resizable = false;
        auto opened = engine::Window::Open(settings, error);
        auto backend = opened ? engine::GlBackend::Create(error) : nullptr;
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
        window += MillisecondsSince(at);
        engine::World world;
        game::GameConfig config;
        config.dataRoot = BENDRUN_DATA_DIR;
        config.saveDirectory = saves;
        if (!game::SetUpGame(world, config, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        setUp += MillisecondsSince(at);
        game::InstallArt(world);
        world.AddSystem<engine::GlRenderSystem>(*opened, std::move(backend)).waitForGpu = true;
        art += MillisecondsSince(at);
        world.scenes().LoadSceneNow(game::MainSceneName);
        scene += MillisecondsSince(at);
        do
            world.Frame();
        while (!game::LevelEntity::instance);
        frames += MillisecondsSince(at);
    }
    fs::remove_all(saves);
    const auto mean = [&](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["window_ms"] = mean(window);
    state.counters["game_data_ms"] = mean(setUp);
    state.counters["art_ms"] = mean(art);
    state.counters["main_scene_ms"] = mean(scene);
    state.counters["first_frame_ms"] = mean(frames);
}
BENCHMARK(StartUpToFirstDrawnFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
