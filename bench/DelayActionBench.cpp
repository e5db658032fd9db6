#include "engine/core/World.h"
#include "game/core/DelayAction.h"

#include <benchmark/benchmark.h>

namespace {

// A pickup that adds N units schedules N delayed actions at once; each new id is checked against the
// pending ones. The time per action should stay flat as N grows.
void ScheduleActions(benchmark::State& state) {
    const int actions = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::World world(std::make_unique<engine::HeadlessClock>());
        world.CreateGameObject("delays").AddComponent<game::DelayAction>();
        for (int i = 0; i < actions; ++i)
            game::DelayAction::Invoke([] {}, static_cast<float>(i) * 0.05f);
        benchmark::DoNotOptimize(game::DelayAction::activeCount());
    }
    state.counters["ns_per_action"] =
        benchmark::Counter(static_cast<double>(actions) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ScheduleActions)->Arg(100)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
