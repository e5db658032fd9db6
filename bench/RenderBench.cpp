// Drawn frames of a played stage as a player sees them: the shipped game at 720x1280 on Mesa's software
// renderer, offscreen, the largest stage (the most enemies of the shipped levels) with a crowd of ten units
// running its path and fighting its lines. Each frame is the whole frame loop (game, physics, drawing, the
// swap) and then waits until the GPU has carried it out, so the time is the time the frame takes to reach
// the screen and frames never pile up unfinished. The argument is the number of stages the level holds
// (one stage length apart, the crowd on the first): what is not seen should cost nothing. The next stage
// is in view (far down the road), so two stages draw what sixteen draw and one draws less. The scaled
// variants draw the world at a fraction of the size (the render-scale setting), the canvas at full size.
// With BENDRUN_BENCH_SHOTS naming a folder, a few of the timed frames are also saved there as PNG (the
// clock is the virtual one, so two builds draw the same moments and their pictures can be compared).

#include "bench/PlayedStage.h"
#include "engine/core/World.h"
#include "engine/gl/GlBackend.h"
#include "engine/gl/GlRenderSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Window.h"
#include "game/art/ArtLibrary.h"
#include "game/scenes/GameScenes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

/// Frames timed: five seconds from the start of the run, through the first fights.
constexpr int Frames = 300;

/// Frames saved as pictures when BENDRUN_BENCH_SHOTS is set: the run, the first fight, later fights.
constexpr int ShotFrames[] = {60, 150, 240, 299};

/// A line of /proc/self/status in megabytes ("VmRSS" now, "VmHWM" the peak so far).
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

double CpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// Starts the peak memory reading afresh for the run that follows, after what earlier runs freed has gone
/// back to the system; what they leave in memory (the driver's caches) still counts, so the figure is at
/// most some ten megabytes over the run's own.
void ResetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void PlayedStage(benchmark::State& state) {
    ResetPeakMemory();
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
    const bench::LargestStageContent content(static_cast<int>(state.range(0)));
    engine::World world;
    game::GameConfig config;
    config.dataRoot = content.root();
    config.saveDirectory = content.saves();
    if (!game::SetUpGame(world, config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game::InstallArt(world);
    auto& renderer = world.AddSystem<engine::GlRenderSystem>(*window, std::move(backend));
    renderer.waitForGpu = true;
    renderer.renderScale = static_cast<float>(state.range(1)) / 100;
    world.scenes().LoadSceneNow(game::MainSceneName);
    bench::StartRun(world);

    const char* shots = std::getenv("BENDRUN_BENCH_SHOTS");
    std::vector<double> frames;
    long drawCalls = 0, triangles = 0;
    const double cpuBefore = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadBefore = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) {
        frames.clear();
        drawCalls = 0;
        triangles = 0;
        for (int i = 0; i < Frames; ++i) {
            const bool shot =
                shots && std::find(std::begin(ShotFrames), std::end(ShotFrames), i) != std::end(ShotFrames);
            if (shot) renderer.RequestCapture();
            const auto start = std::chrono::steady_clock::now();
            world.Frame();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            drawCalls += renderer.lastStats().drawCalls;
            triangles += renderer.lastStats().triangles;
            if (!shot) continue;
            const std::string path = std::string(shots) + "/" + std::to_string(state.range(0)) + "-" +
                                     std::to_string(state.range(1)) + "-" + std::to_string(i) + ".png";
            if (auto picture = renderer.TakeCapture(); !picture || !picture->WritePng(path, error))
                state.SkipWithError(("cannot save " + path + ": " + error).c_str());
        }
    }
    // All threads' processor time (the software renderer's included): on a busy machine it moves far less
    // than the wall-clock figures.
    state.counters["cpu_ms_per_frame"] =
        (CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / static_cast<double>(frames.size());
    // The game's own thread alone: the game, the draw list, and the driver's share that does not spread
    // over its threads (vertices, triangle set-up); what more cores cannot hide.
    state.counters["thread_cpu_ms_per_frame"] =
        (CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadBefore) / static_cast<double>(frames.size());
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (const double ms : sorted)
        sum += ms;
    const auto at = [&](double fraction) {
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(static_cast<double>(sorted.size()) * fraction))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["mean_ms"] = sum / static_cast<double>(sorted.size());
    state.counters["p99_ms"] = at(0.99);
    state.counters["longest_ms"] = sorted.back();
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / static_cast<double>(sorted.size());
    state.counters["triangles"] = static_cast<double>(triangles) / static_cast<double>(sorted.size());
    state.counters["instances"] = static_cast<double>(renderer.lastFrame().InstanceCount());
    // Dynamic bodies the physics still steps at the end: a stage not reached should add none.
    int awake = 0;
    for (const engine::Rigidbody* body : world.FindObjectsOfType<engine::Rigidbody>())
        awake += body->isActiveAndEnabled() && !body->isKinematic() && !body->isSleeping();
    state.counters["awake_bodies"] = awake;
    state.counters["rss_mb"] = StatusMegabytes("VmRSS");
    state.counters["peak_rss_mb"] = StatusMegabytes("VmHWM");
}
BENCHMARK(PlayedStage)
    ->ArgNames({"stages", "scale_percent"})
    ->Args({1, 100})
    ->Args({2, 100})
    ->Args({4, 100})
    ->Args({16, 100})
    ->Args({1, 50})
    ->Iterations(1)
    // Three runs of each, which scripts/bench interleaves in a random order: a machine whose speed drifts
    // over the minute the runs take moves every figure alike, and each figure is the middle one of three.
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
