// Whole frames of the largest stage of the shipped levels while the crowd fights its enemy lines, beside
// the same stage's physics steps alone, in one run. Both report microseconds per physics step; the frames
// also time the physics world's steps inside them, so game_over_physics is what the game's own logic,
// tweens and routines add to the physics of the same frames (the trigger handlers run inside the step
// and count as physics).

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelEntity.h"
#include "game/core/StageEntity.h"
#include "game/crowd/PlayerManager.h"
#include "game/enemies/PureRagdoll.h"
#include "game/input/PathManager.h"
#include "game/scenes/GameScenes.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Frames timed per round: two seconds of the fight.
constexpr int kFrames = 120;

std::size_t EnemiesOf(const nlohmann::json& stage) {
    std::size_t count = 0;
    for (const auto& line : stage.value("enemyLines", nlohmann::json::array()))
        count += line.contains("strengths") ? line["strengths"].size() : line["count"].get<std::size_t>();
    return count;
}

/// A content folder whose one level is the shipped stage with the most enemies, at the origin.
fs::path WriteLargestStage() {
    const fs::path shipped = BENDRUN_DATA_DIR;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(shipped / "game_data.json"));
    nlohmann::json largest;
    for (const auto& level : data["Levels"]) {
        const auto file = nlohmann::json::parse(
            std::ifstream(shipped / "levels" / (level["name"].get<std::string>() + ".json")));
        for (const auto& stage : file["stages"])
            if (largest.is_null() || EnemiesOf(stage) > EnemiesOf(largest)) largest = stage;
    }
    largest["position"] = {0, 0, 0};
    const fs::path root = fs::temp_directory_path() / ("bendrun-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "levels");
    fs::create_directories(root / "save");
    data["Levels"] = {{{"name", "Largest"}, {"levelIndex", 1}}};
    std::ofstream(root / "game_data.json") << data.dump();
    std::ofstream(root / "levels" / "Largest.json") << nlohmann::json{{"stages", {largest}}}.dump();
    return root;
}

/// Two of these around the physics world's step time it inside whole frames: the one before starts the
/// clock, the one after stops it.
class PhysicsProbe : public engine::WorldSystem {
public:
    PhysicsProbe(int order, Clock::time_point& started, double& seconds)
        : engine::WorldSystem(order), _started(started), _seconds(seconds) {}
    void FixedStep(engine::World&, float) override {
        if (order < engine::PhysicsWorld::Order)
            _started = Clock::now();
        else
            _seconds += std::chrono::duration<double>(Clock::now() - _started).count();
    }

private:
    Clock::time_point& _started;
    double& _seconds;
};

/// The real game on the largest stage, run up to the crowd's first touch of an enemy.
class Fight {
public:
    explicit Fight(const fs::path& root) {
        game::GameConfig config;
        config.dataRoot = root;
        config.saveDirectory = root / "save";
        std::string error;
        // The main scene keeps the game data it is given.
        if (!game::SetUpGame(world, config, error)) throw std::runtime_error(error);
        world.scenes().LoadSceneNow(game::MainSceneName);
        while (!game::LevelEntity::instance)
            world.Frame();
        game::GameFlowManager& hub = *game::GameFlowManager::instance;
        hub.OnGameStartEvent.Raise();
        hub.OnPlayerPickupEvent.Raise(9);
        world.RunRealSeconds(1);
        game::StageEntity& stage = *game::LevelEntity::instance->stages.front();
        game::PlayerManager::instance->MoveStart(stage._pathManager->points);
        const auto enemies = stage.gameObject().GetComponentsInChildren<game::PureRagdoll>();
        auto touched = [&] {
            for (const game::PureRagdoll* enemy : enemies)
                if (enemy->isBodyHit) return true;
            return false;
        };
        while (!touched() && world.time.time() < 30)
            world.Frame();
    }

    engine::World world;
};

void BM_LargestStageFrames(benchmark::State& state) {
    const fs::path root = WriteLargestStage();
    uint64_t steps = 0;
    double seconds = 0;
    double physicsSeconds = 0;
    Clock::time_point physicsStarted;
    for (auto _ : state) {
        state.PauseTiming();
        auto fight = std::make_unique<Fight>(root);
        engine::Physics(fight->world);
        fight->world.AddSystem<PhysicsProbe>(engine::PhysicsWorld::Order - 1, physicsStarted,
                                             physicsSeconds);
        fight->world.AddSystem<PhysicsProbe>(engine::PhysicsWorld::Order + 1, physicsStarted,
                                             physicsSeconds);
        const uint64_t before = fight->world.time.fixedStepCount();
        state.ResumeTiming();
        const auto start = Clock::now();
        fight->world.Frames(kFrames);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        steps += fight->world.time.fixedStepCount() - before;
        fight.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = seconds * 1e6 / static_cast<double>(steps);
    // The physics world's own steps inside those frames, and what the rest of each frame adds to them.
    state.counters["physics_us_per_step"] = physicsSeconds * 1e6 / static_cast<double>(steps);
    state.counters["game_over_physics"] = (seconds - physicsSeconds) / physicsSeconds;
    fs::remove_all(root);
}

void BM_LargestStagePhysicsSteps(benchmark::State& state) {
    const fs::path root = WriteLargestStage();
    uint64_t steps = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fight = std::make_unique<Fight>(root);
        engine::PhysicsWorld& physics = engine::Physics(fight->world);
        // As many steps as the frames of the other benchmark run (50 a second, frames of 1/60 s).
        const int count = kFrames * 5 / 6;
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i)
            physics.FixedStep(fight->world, 0.02f);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        steps += static_cast<uint64_t>(count);
        fight.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = seconds * 1e6 / static_cast<double>(steps);
    fs::remove_all(root);
}

BENCHMARK(BM_LargestStageFrames)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LargestStagePhysicsSteps)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
