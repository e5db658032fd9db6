#pragma once

namespace engine {

class World;

/// An engine module plugged into the frame loop (tweens, physics, input, rendering). Each hook runs at its
/// place in the frame order of World.h; systems of one phase run in ascending `order`.
class WorldSystem {
public:
    explicit WorldSystem(int order = 0) : order(order) {}
    virtual ~WorldSystem() = default;

    /// Once per physics step, after every FixedUpdate; `fixedDeltaTime` is the step in game seconds.
    virtual void FixedStep(World& world, float fixedDeltaTime) {
        (void)world;
        (void)fixedDeltaTime;
    }
    /// Once per frame, after the physics steps and before Start and Update.
    virtual void Input(World& world) { (void)world; }
    /// Once per frame, after the waiting routines.
    virtual void LateFrame(World& world) { (void)world; }
    /// Once per frame, after the end-of-frame destroys.
    virtual void Render(World& world) { (void)world; }

    const int order;
};

} // namespace engine
