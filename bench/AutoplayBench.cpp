#include "engine/core/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameScenes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// Processor seconds of the processes of this one that have ended and been waited for, theirs included.
double ChildrenCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    double seconds = 0;
    for (const timeval& time : {usage.ru_utime, usage.ru_stime})
        seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    return seconds;
}

/// What one run reports back from its process: the game time played, and whether it failed.
struct Played {
    double gameSeconds = 0;
    bool failed = true;
};

/// Plays `levels` levels from a first install in this process, as `bendrun --autoplay` does headless.
Played PlayLevels(int levels, const fs::path& save, std::FILE* quiet) {
    game::GameConfig config;
    config.dataRoot = BENDRUN_DATA_DIR;
    config.saveDirectory = save;
    engine::World world;
    std::string error;
    if (!game::SetUpGame(world, config, error)) return {};
    game::AutoPlayer::Setup setup;
    setup.content = config.dataRoot;
    setup.levels = levels;
    setup.out = quiet;
    setup.branchTheGame = game::ForkedPlay::Available();
    game::AutoPlayer& player = world.AddSystem<game::AutoPlayer>(setup);
    world.scenes().LoadSceneNow(game::MainSceneName);
    while (!player.finished())
        world.Frame();
    return {world.time.time(), !player.failure().empty()};
}

// The autoplay player on the shipped levels, headless, from a first install: game seconds played per
// wall-clock second, its searches included, and the processor time of all its copies beside the wall
// time. Each run plays in a process of its own, which branches into the copies of the game (the one that
// goes on as the game is a copy too) and waits for them; so the processor time of that process, once it
// has been waited for, holds every copy's.
void Autoplay(benchmark::State& state) {
    const fs::path save =
        fs::temp_directory_path() / ("bendrun-bench-autoplay-" + std::to_string(::getpid()));
    std::FILE* quiet = std::fopen("/dev/null", "w");
    double gameSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        fs::remove_all(save);
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the run's report");
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = ChildrenCpuSeconds();
        std::fflush(nullptr);
        const pid_t run = ::fork();
        if (run == 0) {
            ::close(pipeEnds[0]);
            const Played played = PlayLevels(static_cast<int>(state.range(0)), save, quiet);
            // Only the copy that is the game at the end gets here.
            const bool sent =
                ::write(pipeEnds[1], &played, sizeof played) == static_cast<ssize_t>(sizeof played);
            std::fflush(nullptr);
            ::_exit(sent ? 0 : 1);
        }
        ::close(pipeEnds[1]);
        Played played;
        const bool read = ::read(pipeEnds[0], &played, sizeof played) == static_cast<ssize_t>(sizeof played);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(run, &status, 0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += ChildrenCpuSeconds() - cpuBefore;
        gameSeconds += played.gameSeconds;
        if (!read || played.failed) state.SkipWithError("the autoplay run failed");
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
