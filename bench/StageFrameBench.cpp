// Whole frames of the largest stage of the shipped levels while the crowd fights its enemy lines, beside
// the physics steps of the same play alone, in one run. Both report microseconds per physics step. The
// frames also time the physics world's steps inside them, so game_over_physics is what the game's own
// logic, tweens and routines add to the physics of the same frames (the trigger handlers run inside the
// step and count as physics). The steps alone replay the play of the frames: before each step every
// kinematic body and every collider without a body is put where the game had moved it at that step, and
// the physics world steps with nothing else of the game running. Both run with the stage alone and with
// fifteen more loaded after it, the next one out of the simulation and the rest switched off until their
// stage begins: their cost is the second run's excess over the first.

#include "bench/PhysicsProbe.h"
#include "bench/PlayedStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// Frames timed per round: two seconds of the fight.
constexpr int Frames = 120;

/// The objects the game moves by hand (kinematic bodies and colliders without a body), in the order the
/// world lists them: the same order in two worlds that played the same way.
std::vector<engine::Handle<engine::GameObject>> MovedByHand(engine::World& world) {
    std::vector<engine::Handle<engine::GameObject>> objects;
    for (engine::Collider* collider : world.FindObjectsOfType<engine::Collider>())
        objects.emplace_back(&collider->gameObject());
    for (engine::Rigidbody* body : world.FindObjectsOfType<engine::Rigidbody>())
        if (!body->gameObject().GetComponent<engine::Collider>()) objects.emplace_back(&body->gameObject());
    return objects;
}

bool IsMovedByHand(engine::GameObject& object) {
    const auto* body = object.GetComponent<engine::Rigidbody>();
    return !body || body->isKinematic();
}

/// Where each object moved by hand stood before each physics step.
struct Play {
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
        bool byHand;
    };
    std::vector<std::vector<Pose>> steps;
};

class PlayRecorder : public engine::WorldSystem {
public:
    PlayRecorder(std::vector<engine::Handle<engine::GameObject>> objects, Play& play)
        : engine::WorldSystem(engine::PhysicsWorld::Order - 2), _objects(std::move(objects)), _play(play) {}
    void FixedStep(engine::World&, float) override {
        auto& poses = _play.steps.emplace_back();
        for (const auto& handle : _objects) {
            engine::GameObject* object = handle.Get();
            if (!object) {
                poses.push_back({engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), false});
                continue;
            }
            poses.push_back(
                {object->transform().position(), object->transform().rotation(), IsMovedByHand(*object)});
        }
    }

private:
    std::vector<engine::Handle<engine::GameObject>> _objects;
    Play& _play;
};

/// The real game on the largest stage, run up to the crowd's first touch of an enemy.
class Fight {
public:
    explicit Fight(const bench::LargestStageContent& content) {
        bench::LoadGame(world, content);
        bench::StartRun(world);
        bench::RunUntilFirstHit(world);
    }

    engine::World world;
};

void BM_LargestStageFrames(benchmark::State& state) {
    const bench::LargestStageContent content(static_cast<int>(state.range(0)));
    uint64_t steps = 0;
    double seconds = 0;
    double physicsSeconds = 0;
    Clock::time_point physicsStarted;
    for (auto _ : state) {
        state.PauseTiming();
        auto fight = std::make_unique<Fight>(content);
        bench::PhysicsProbe::Around(fight->world, physicsStarted, physicsSeconds);
        const uint64_t before = fight->world.time.fixedStepCount();
        state.ResumeTiming();
        const auto start = Clock::now();
        fight->world.Frames(Frames);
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
}

void BM_LargestStagePhysicsSteps(benchmark::State& state) {
    const bench::LargestStageContent content(static_cast<int>(state.range(0)));
    uint64_t steps = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The play, recorded from whole frames of one fight ...
        Play play;
        {
            Fight recorded(content);
            recorded.world.AddSystem<PlayRecorder>(MovedByHand(recorded.world), play);
            recorded.world.Frames(Frames);
        }
        // ... stepped alone in another that reached the same moment the same way.
        auto fight = std::make_unique<Fight>(content);
        engine::PhysicsWorld& physics = engine::Physics(fight->world);
        const auto objects = MovedByHand(fight->world);
        state.ResumeTiming();
        const auto start = Clock::now();
        for (const auto& poses : play.steps) {
            for (std::size_t i = 0; i < objects.size() && i < poses.size(); ++i) {
                engine::GameObject* object = objects[i].Get();
                if (!object || !poses[i].byHand || !IsMovedByHand(*object)) continue;
                // A write marks the body moved and wakes what it touches: only where the game moved it.
                engine::Transform& transform = object->transform();
                if (transform.position() != poses[i].position || transform.rotation() != poses[i].rotation)
                    transform.SetPositionAndRotation(poses[i].position, poses[i].rotation);
            }
            physics.FixedStep(fight->world, 0.02f);
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        steps += play.steps.size();
        fight.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = seconds * 1e6 / static_cast<double>(steps);
}

BENCHMARK(BM_LargestStageFrames)
    ->ArgName("stages")
    ->Arg(1)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_LargestStagePhysicsSteps)
    ->ArgName("stages")
    ->Arg(1)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

BENCHMARK_MAIN();
