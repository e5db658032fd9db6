// A hundred enemies of the real game, ten lines of ten, standing and then walking back to their places as
// they do after a run: the physics step's cost while they stand, over the two seconds after the walk-back
// starts, and the ratio. Three kinds of lines: still and untouched (a stage not fought, which walks back
// at game over), still with one enemy of each line held back by a touch (a fought stage), and moving.

#include "bench/PhysicsProbe.h"
#include "bench/PlayedStage.h"
#include "engine/core/World.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/enemies/PureRagdoll.h"
#include "game/enemies/RagdollSpawner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = bench::PhysicsProbe::Clock;

constexpr int Lines = 10;
constexpr int PerLine = 10;
/// The enemy of each line that a touch holds back in the held case.
constexpr int HeldEnemy = 4;
constexpr double StandingSeconds = 1;
/// About as long as a woken body takes to walk back and fall asleep again.
constexpr double WalkBackSeconds = 2;

enum class Lineup { Still, Held, Moving };

std::string Stages(Lineup lineup) {
    std::string lines;
    for (int line = 0; line < Lines; ++line) {
        if (line > 0) lines += ",";
        lines += R"({ "position": [-6.75, 0, )" + std::to_string(-20 - 3 * line) +
                 R"(], "spawnOffset": 1.5, "count": )" + std::to_string(PerLine) + R"(, "strength": 10)";
        if (lineup == Lineup::Moving) lines += R"(, "mover": { "moveDist": 3, "moveDuration": 1.5 })";
        lines += "}";
    }
    return R"([{ "position": [0, 0, 0], "path": { "resolution": 20, "midSpeed": 24, "midRangeX": 5,
        "midDistance": 15, "endSpeed": 60, "endRangeX": 5, "endDistance": 30 }, "enemyLines": [)" +
           lines + "] }]";
}

/// Mean seconds of a physics step and of a whole frame's step over `seconds` of game time.
struct StepCost {
    double physics = 0;
    double frame = 0;
};

class Lines100 {
public:
    Lines100(const bench::LevelContent& content, Lineup lineup) {
        bench::LoadGame(world, content);
        while (!game::LevelEntity::instance)
            world.Frame();
        bench::PhysicsProbe::Around(world, _physicsStarted, _physicsSeconds);
        game::GameFlowManager::instance->OnGameStartEvent.Raise();
        // The enemies take their places half a second in; then a touch holds one of each line back.
        world.RunRealSeconds(1);
        if (lineup == Lineup::Held)
            for (game::RagdollSpawner* line : LinesOf())
                line->_pureRagdollList[HeldEnemy]->OnHit();
        world.RunRealSeconds(2);
    }

    StepCost Run(double seconds) {
        const uint64_t steps = world.time.fixedStepCount();
        _physicsSeconds = 0;
        const auto start = Clock::now();
        world.RunRealSeconds(seconds);
        const double frames = std::chrono::duration<double>(Clock::now() - start).count();
        const auto stepped = static_cast<double>(world.time.fixedStepCount() - steps);
        return {_physicsSeconds / stepped, frames / stepped};
    }

    void WalkBack() {
        for (game::RagdollSpawner* line : LinesOf())
            line->MoveToInitialPosition();
    }

    engine::World world;

private:
    std::vector<game::RagdollSpawner*> LinesOf() {
        return game::LevelEntity::instance->stages.front()
            ->gameObject()
            .GetComponentsInChildren<game::RagdollSpawner>();
    }

    Clock::time_point _physicsStarted;
    double _physicsSeconds = 0;
};

void WalkBack(benchmark::State& state, Lineup lineup) {
    const bench::LevelContent content(Stages(lineup));
    StepCost standing, walking;
    for (auto _ : state) {
        state.PauseTiming();
        auto lines = std::make_unique<Lines100>(content, lineup);
        state.ResumeTiming();
        const StepCost stood = lines->Run(StandingSeconds);
        lines->WalkBack();
        const StepCost walked = lines->Run(WalkBackSeconds);
        state.PauseTiming();
        lines.reset();
        state.ResumeTiming();
        standing.physics += stood.physics;
        standing.frame += stood.frame;
        walking.physics += walked.physics;
        walking.frame += walked.frame;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["standing_us"] = standing.physics * 1e6 / rounds;
    state.counters["walk_back_us"] = walking.physics * 1e6 / rounds;
    state.counters["ratio"] = walking.physics / standing.physics;
    state.counters["frame_ratio"] = walking.frame / standing.frame;
}

BENCHMARK_CAPTURE(WalkBack, still, Lineup::Still)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(WalkBack, held, Lineup::Held)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(WalkBack, moving, Lineup::Moving)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
