#pragma once

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsWorld.h"

#include <chrono>

namespace bench {

/// Times the physics world's steps inside whole frames: one probe runs just before the physics world and
/// starts the clock, another just after it and adds the step's time to `seconds`.
class PhysicsProbe : public engine::WorldSystem {
public:
    using Clock = std::chrono::steady_clock;

    PhysicsProbe(int order, Clock::time_point& started, double& seconds)
        : engine::WorldSystem(order), _started(started), _seconds(seconds) {}

    /// Adds the pair of probes around the physics world of `world`.
    static void Around(engine::World& world, Clock::time_point& started, double& seconds) {
        world.AddSystem<PhysicsProbe>(engine::PhysicsWorld::Order - 1, started, seconds);
        world.AddSystem<PhysicsProbe>(engine::PhysicsWorld::Order + 1, started, seconds);
    }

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

} // namespace bench
