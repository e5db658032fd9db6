#pragma once

#include <cstdint>

namespace engine {

/// The world's clock readings and time settings. Game time runs with the time scale; real time does not.
/// Inside a physics step the frame time reads as the fixed step.
class Time {
public:
    /// Frame time in game seconds (the fixed step inside a physics step).
    float deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    /// Frame time in real seconds, clamped like the game time.
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Game seconds since start-up.
    double time() const { return _time; }
    /// Real seconds since start-up, by the world's clock.
    double realtimeSinceStartup() const { return _realtime; }
    /// Number of the current frame: 1 during the first frame, and after it until the second starts.
    uint64_t frameCount() const { return _frameCount; }
    /// Physics steps run since start-up.
    uint64_t fixedStepCount() const { return _fixedStepCount; }
    bool inFixedStep() const { return _inFixedStep; }

    float timeScale() const { return _timeScale; }
    /// Negative values are taken as 0.
    void SetTimeScale(float value) { _timeScale = value < 0 ? 0 : value; }
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    /// The physics step in game seconds; values below 0.0001 are raised to it.
    void SetFixedDeltaTime(float value) { _fixedDeltaTime = value < 0.0001f ? 0.0001f : value; }
    /// Frame times above this are clamped before physics steps are counted, so a stall never runs
    /// hundreds of steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Physics steps run at most this many times per frame; time beyond is dropped.
    int maximumStepsPerFrame = 64;
    /// Frames per second the window paces itself to; -1 runs as fast as it can.
    int targetFrameRate = -1;

private:
    friend class World;

    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = 0.02f;
    double _time = 0;
    double _realtime = 0;
    double _fixedAccumulator = 0;
    uint64_t _frameCount = 0;
    uint64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

} // namespace engine
