#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class EaseCurve;
class Object;
class Transform;
class TweenService;
struct TweenRecord;

/// How a looping tween plays its later cycles.
enum class LoopType : uint8_t {
    /// Jumps back to the start at each cycle boundary.
    Restart,
    /// Plays every other cycle backwards (a time reversal of the eased curve).
    Yoyo,
};

/// Which tick of the service advances a tween.
enum class UpdateType : uint8_t {
    /// Per frame, after the waiting routines.
    Normal,
    /// Per frame, after the Normal tweens.
    Late,
    /// Once per physics step, by the fixed step.
    Fixed,
    /// Only by explicit TweenService::Tick calls.
    Manual,
};

/// Weak handle to a tween or sequence in its world's TweenService: a pool index with a generation, so a
/// handle to a finished tween, or to one of a world that is gone, reads inactive and every call on it is a
/// no-op. Copy freely. Setters return the handle for chaining and apply only before the first tick
/// unless noted.
class Tween {
public:
    Tween() = default;

    /// True while the tween exists (created and not killed; false once auto-killed on completion).
    bool isActive() const;
    /// Active, not paused and not complete (true during the delay).
    bool isPlaying() const;
    bool isComplete() const;
    /// Seconds played, without the delay; with `includeLoops` the finished cycles count too.
    float Elapsed(bool includeLoops = true) const;
    /// One cycle's duration, or all cycles' (-1 when infinite) with `includeLoops`.
    float Duration(bool includeLoops = true) const;
    int completedLoops() const;

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);
    /// A custom curve read over its own length.
    Tween& SetEase(std::shared_ptr<const EaseCurve> curve);
    /// Seconds before the first cycle, on the tween's own clock; negative is 0.
    Tween& SetDelay(float seconds);
    /// Total cycles (1 = once; -1 = forever; 0 is taken as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The duration given is a speed in units per second; the duration follows from the change at startup.
    Tween& SetSpeedBased(bool speedBased = true);
    /// Which tick advances it; `independent` runs on real time, ignoring the game's time scale.
    Tween& SetUpdate(UpdateType type, bool independent = false);
    /// Real time (true) or game time (false), keeping the update type.
    Tween& SetUpdate(bool independent);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// Rounds every tweened component to the nearest integer (ties to even).
    Tween& SetSnapping(bool snapping = true);
    /// Whether the tween dies on completion (default: the service's setting).
    Tween& SetAutoKill(bool autoKill);
    /// Tags the tween with an object: TweenService::KillTarget finds it, and it dies with the object.
    Tween& SetTarget(const Object& target);
    Tween& SetTarget(const Transform& target);
    /// Plays from the end value given to the current value.
    Tween& From();
    /// Plays from `start` (an offset from the current value when relative) to the current value.
    Tween& From(float start);
    Tween& From(const Vector2& start);
    Tween& From(const Vector3& start);
    Tween& From(const Vector4& start);

    /// Per-tween time scale (default 1), multiplying its delta, delay included; may change any time and
    /// applies from the next tick. Another tween can drive it through timeScale/SetTimeScale.
    float timeScale() const;
    Tween& SetTimeScale(float scale);

    /// Once, on the first tick that plays (after the delay, before the first write).
    Tween& OnStart(std::function<void()> callback);
    /// After every tick that advanced and wrote the value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Once per finished cycle, the last included.
    Tween& OnStepComplete(std::function<void()> callback);
    /// Once, when the last cycle ends; never for infinite loops.
    Tween& OnComplete(std::function<void()> callback);
    /// Once, whenever the tween dies.
    Tween& OnKill(std::function<void()> callback);

    /// Stops the tween (OnKill fires now outside a tick, at the end of the tick inside one). With
    /// `complete`, a finite tween first jumps to its end.
    void Kill(bool complete = false);
    /// Jumps to the final state of the last cycle, firing OnUpdate and OnComplete (and OnStart and
    /// OnStepComplete with `withCallbacks`). Does nothing on infinite tweens.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();

    /// The service that made it, or nullptr once its world is gone.
    TweenService* service() const { return static_cast<TweenService*>(_service.target()); }
    uint32_t index() const { return _index; }
    uint32_t generation() const { return _generation; }
    bool operator==(const Tween& other) const = default;

protected:
    friend class TweenService;
    Tween(const TokenRef& service, uint32_t index, uint32_t generation)
        : _service(service), _index(index), _generation(generation) {}
    TweenRecord* Record() const;

    /// The service's liveness, so a handle kept past its world never reaches freed memory.
    TokenRef _service;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

} // namespace engine
