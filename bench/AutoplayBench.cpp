#include "engine/core/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// Processor seconds of this process and of every process of it that has ended and been waited for.
double CpuSeconds() {
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        ::getrusage(who, &usage);
        for (const timeval& time : {usage.ru_utime, usage.ru_stime})
            seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    }
    return seconds;
}

// The autoplay player on the shipped levels, headless, from a first install: game seconds played per
// wall-clock second, its searches included, and the processor time of all its copies (the branches it
// forks, the searches in child processes) beside the wall time.
void Autoplay(benchmark::State& state) {
    const fs::path save =
        fs::temp_directory_path() / ("bendrun-bench-autoplay-" + std::to_string(::getpid()));
    std::FILE* quiet = std::fopen("/dev/null", "w");
    double gameSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(save);
        game::GameConfig config;
        config.dataRoot = BENDRUN_DATA_DIR;
        config.saveDirectory = save;
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = CpuSeconds();
        engine::World world;
        std::string error;
        if (!game::SetUpGame(world, config, error)) throw std::runtime_error(error);
        game::AutoPlayer::Setup setup;
        setup.content = config.dataRoot;
        setup.levels = static_cast<int>(state.range(0));
        setup.out = quiet;
        setup.branchTheGame = game::ForkedPlay::Available();
        game::AutoPlayer& player = world.AddSystem<game::AutoPlayer>(setup);
        world.scenes().LoadSceneNow(game::MainSceneName);
        while (!player.finished())
            world.Frame();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += CpuSeconds() - cpuBefore;
        gameSeconds += world.time.time();
        if (!player.failure().empty()) state.SkipWithError(player.failure().c_str());
    }
    std::fclose(quiet);
    fs::remove_all(save);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["wall_s"] = wallSeconds / static_cast<double>(state.iterations());
    state.counters["cpu_s_all_copies"] = cpuSeconds / static_cast<double>(state.iterations());
    state.counters["cpu_over_wall"] = cpuSeconds / wallSeconds;
}
BENCHMARK(Autoplay)->Arg(3)->Arg(10)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
