// 64,000 float tweens, started and updated one frame, on our service and on tweeny doing the same work
// in the same run: each tween eases one float out-quad over 10 s and writes it through a callback.
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::size_t allocatedBytes = 0;

} // namespace

// The replaced new and delete pair malloc with free; GCC cannot see that through the inlined operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts every byte the benchmark allocates, so a start in steady state can be shown to allocate none.
void* operator new(std::size_t size) {
    allocatedBytes += size;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr int Count = 64000;
constexpr float Frame = 1.0f / 60.0f;

void StartOurs(engine::TweenService& tweens, std::vector<float>& values) {
    for (float& value : values) {
        float* target = &value;
        tweens.To<float>([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 10.0f);
    }
}

using Peer = tweeny::tween<float>;

void StartPeer(std::vector<Peer>& tweens, std::vector<float>& values) {
    for (float& value : values) {
        float* target = &value;
        tweens.push_back(tweeny::from(0.0f)
                             .to(1.0f)
                             .during(10000)
                             .via(tweeny::easing::quadraticOut)
                             .onStep([target](float v) {
                                 *target = v;
                                 return false;
                             }));
    }
}

void ReportBytes(benchmark::State& state, std::size_t bytes, int64_t batches) {
    state.counters["bytes_per_start"] = static_cast<double>(bytes) / static_cast<double>(batches * Count);
}

void StartTweens(benchmark::State& state) {
    engine::World world;
    engine::TweenService& tweens = engine::Tweens(world);
    std::vector<float> values(Count, 0.0f);
    // Warm-up: the pool and the frame lists reach their size once.
    StartOurs(tweens, values);
    tweens.KillAll();
    tweens.Tick(engine::UpdateType::Normal, Frame, Frame);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = allocatedBytes;
        StartOurs(tweens, values);
        bytes += allocatedBytes - before;
        state.PauseTiming();
        tweens.KillAll();
        tweens.Tick(engine::UpdateType::Normal, Frame, Frame);
        state.ResumeTiming();
    }
    ReportBytes(state, bytes, state.iterations());
}

void StartTweeny(benchmark::State& state) {
    std::vector<float> values(Count, 0.0f);
    std::vector<Peer> tweens;
    tweens.reserve(Count);
    StartPeer(tweens, values);
    tweens.clear();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = allocatedBytes;
        StartPeer(tweens, values);
        bytes += allocatedBytes - before;
        state.PauseTiming();
        tweens.clear();
        state.ResumeTiming();
    }
    ReportBytes(state, bytes, state.iterations());
}

void UpdateTweens(benchmark::State& state) {
    engine::World world;
    engine::TweenService& tweens = engine::Tweens(world);
    std::vector<float> values(Count, 0.0f);
    StartOurs(tweens, values);
    // Every tween starts on its first tick (start capture, OnStart); the frames measured are plain updates.
    tweens.Tick(engine::UpdateType::Normal, Frame, Frame);
    for (auto _ : state) {
        // A tiny step, so 10 s tweens never finish however many iterations run.
        tweens.Tick(engine::UpdateType::Normal, 1e-5f, 1e-5f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = tweens.activeCount();
}

void UpdateTweeny(benchmark::State& state) {
    std::vector<float> values(Count, 0.0f);
    std::vector<Peer> tweens;
    tweens.reserve(Count);
    StartPeer(tweens, values);
    for (Peer& tween : tweens)
        tween.step(16);
    for (auto _ : state) {
        // tweeny counts whole milliseconds; a step of 0 would skip the work, so step 1 and rewind rarely.
        for (Peer& tween : tweens)
            tween.step(1);
        if (tweens.front().progress() > 0.9f)
            for (Peer& tween : tweens)
                tween.seek(0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(tweens.size());
}

BENCHMARK(StartTweens)->Unit(benchmark::kMillisecond);
BENCHMARK(StartTweeny)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateTweens)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateTweeny)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
