#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

struct Stepper : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// One frame of 10,000 live objects, each with one per-frame and one per-physics-step component; the
// headless clock at 1/50 s gives exactly one physics step a frame, so a frame is 20,000 callbacks.
void FrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::World world(std::make_unique<engine::HeadlessClock>(0.02));
    for (int i = 0; i < objects; ++i) {
        auto& object = world.CreateGameObject("unit");
        object.AddComponent<Spinner>();
        object.AddComponent<Stepper>();
    }
    world.Frame();
    for (auto _ : state)
        world.Frame();
    const double callbacks = 2.0 * objects;
    state.counters["ns_per_callback"] =
        benchmark::Counter(callbacks * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objects"] = objects;
}
BENCHMARK(FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
