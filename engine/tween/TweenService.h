#pragma once

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Log;
class Object;
class World;
class TweenPool;
struct ShortcutAccess;
struct TweenAccess;
struct TweenExtra;
struct TweenRecord;

/// The world's tweens: a pool of tween records advanced per frame (LateFrame), per physics step
/// (FixedStep) or by hand (Tick). Owned by its World; reach it with Tweens(world).
///
///     Tweens(world).To<float>([&] { return world.time.timeScale(); },
///                             [&](float s) { world.time.SetTimeScale(s); }, 0.1f, 0.3f)
///         .SetUpdate(true).OnComplete([&] { ... });
///     Tweens(world).CreateSequence().Append(TweenFade(image, 0, 0.5f)).AppendInterval(1).AppendCallback(f);
///     Tweens(world).KillTarget(transform);
///
/// Within one tick tweens run in creation order; one made during a tick first moves on the next.
class TweenService : public WorldSystem {
public:
    explicit TweenService(World& world);
    ~TweenService() override;

    /// Ease of tweens that name none (sequences excepted: they default to linear).
    Ease defaultEase = Ease::OutQuad;
    float defaultOvershoot = DefaultOvershoot;
    /// Whether new tweens die on completion.
    bool defaultAutoKill = true;
    /// Multiplies every tween's delta.
    float timeScale = 1;

    /// Tweens a value through a getter and a setter (float, int, Vector2, Vector3, Vector4, Color).
    template <typename T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>,
                      "tweenable values are float, int, Vector2, Vector3 and Vector4 (Color)");
        return CreateGeneric(std::move(getter), std::move(setter), end, duration);
    }
    /// Tweens a rotation through its Euler angles (degrees), the shortest way round.
    Tween ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                     const Vector3& endEuler, float duration);
    /// An empty sequence.
    Sequence CreateSequence();
    /// A shortcut's tween of `target` through `access`, tagged with it; `axis` and `name` are handed to the
    /// access (an axis-constrained shortcut's axis, a named property).
    Tween CreateShortcut(const ShortcutAccess& access, const Object& target, const Vector4& end,
                         float duration, int axis = 0, const std::string& name = {});

    /// Kills every top-level tween tagged with `target` (optionally completing it first); returns how many.
    int KillTarget(const Object& target, bool complete = false);
    int KillTarget(const Transform& target, bool complete = false);
    int KillAll(bool complete = false);
    /// Pauses, or plays again, every top-level tween tagged with `target`; returns how many.
    int PauseTarget(const Transform& target);
    int PlayTarget(const Transform& target);
    /// Top-level tweens (and sequences) alive.
    int activeCount() const;

    /// Advances the tweens of one update type: `deltaTime` in game seconds, `unscaledDeltaTime` in real
    /// seconds (what independent tweens use).
    void Tick(UpdateType type, float deltaTime, float unscaledDeltaTime);

    void FixedStep(World& world, float fixedDeltaTime) override;
    void LateFrame(World& world) override;

    World& world() const { return _world; }

private:
    friend class Tween;
    friend class Sequence;
    friend struct TweenBuild;

    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    /// Kills inside it fire OnKill when the outermost scope ends.
    class Scope {
    public:
        explicit Scope(TweenService& service) : _service(service) { ++_service._scopeDepth; }
        ~Scope() {
            if (--_service._scopeDepth == 0) _service.FlushKills();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenService& _service;
    };

    // Creation and the pool. The callbacks come by reference: To() already made them, one move less a start.
    Tween CreateGeneric(std::function<float()>&& getter, std::function<void(float)>&& setter, float end,
                        float duration);
    Tween CreateGeneric(std::function<int()>&& getter, std::function<void(int)>&& setter, int end,
                        float duration);
    Tween CreateGeneric(std::function<Vector2()>&& getter, std::function<void(Vector2)>&& setter,
                        const Vector2& end, float duration);
    Tween CreateGeneric(std::function<Vector3()>&& getter, std::function<void(Vector3)>&& setter,
                        const Vector3& end, float duration);
    Tween CreateGeneric(std::function<Vector4()>&& getter, std::function<void(Vector4)>&& setter,
                        const Vector4& end, float duration);
    template <typename T>
    Tween MakeGeneric(std::function<T()>&& getter, std::function<void(T)>&& setter, const T& end,
                      float duration);
    /// A new tween of `access` towards `end`, tagged with `target`.
    Tween Create(const TweenAccess& access, const Vector4& end, float duration, const TokenRef& target);
    Tween Allocate(const TweenAccess& access, const Vector4& end, float duration);
    /// The live record behind a handle, or nullptr.
    TweenRecord* Find(const Tween& tween);
    TweenRecord* Find(uint32_t index, uint32_t generation);

    // The tick.
    void StepTween(TweenRecord& record, float dt);
    bool ConsumeDelay(TweenRecord& record, float& dt);
    bool Startup(TweenRecord& record);
    bool Apply(TweenRecord& record);
    void Notify(TweenRecord& record, int steps, bool completes);
    void Finish(TweenRecord& record, int steps, bool completes);
    bool Fire(TweenRecord& record, std::function<void()> TweenExtra::*callback);
    /// OnStart, the first time only; false when the tween died in it.
    bool FireStartOnce(TweenRecord& record);
    /// Runs a callback of `record`; false when the record died in it.
    bool Call(TweenRecord& record, const std::function<void()>& callback);
    float EaseAt(const TweenRecord& record, float u) const;
    /// A tick of a zero-length tween: infinite loops take one step per tick, finite ones finish at once.
    static void PlayZeroLength(TweenRecord& record, int& steps, bool& completes);

    // Sequences.
    void StepSequence(TweenRecord& record, float dt);
    bool StartupSequence(TweenRecord& record);
    void AddItem(TweenRecord& sequence, float time, const Tween& child, bool shiftOthers);
    void AddCallback(TweenRecord& sequence, float time, std::function<void()> callback);
    void ShiftItems(TweenRecord& sequence, float by);
    void PlaySequenceBy(TweenRecord& sequence, float delta, int& steps, bool& completes, bool callbacks);
    void PlayCycle(TweenRecord& sequence, float from, float to, bool callbacks);
    void MoveItems(TweenRecord& sequence, float from, float to, bool callbacks, bool includeZero);
    void ChildTo(TweenRecord& child, float local, bool toEnd, bool callbacks);
    /// Kills the sequence when `child` died and nothing is left to play; true if it did.
    bool DiesWithLostChild(TweenRecord& sequence, const TweenRecord& child);
    void Rewind(TweenRecord& sequence);

    // Control.
    float Elapsed(const TweenRecord& record) const;
    void SetUpdateType(TweenRecord& record, UpdateType type);
    int KillTagged(const LifeToken* tag, bool all, bool complete);
    int SetPausedTagged(const LifeToken* tag, bool paused);
    void KillRecord(TweenRecord& record);
    void KillHandle(TweenRecord& record, bool complete);
    void CompleteRecord(TweenRecord& record, bool withCallbacks);
    void FlushKills();

    World& _world;
    Log& _log;
    /// What handles watch: it reads empty once the service is gone.
    TokenRef _life;
    std::unique_ptr<TweenPool> _pool;
    std::array<std::vector<Entry>, 4> _lists;
    std::vector<Entry> _pendingKills;
    int _scopeDepth = 0;
    int _alive = 0;
};

/// The world's tween service, made on first use.
TweenService& Tweens(World& world);

} // namespace engine
