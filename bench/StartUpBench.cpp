#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/scenes/GameScenes.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
