#include "engine/tween/TweenService.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace engine {

using namespace tweenflags;

// ---- getter/setter access tables ----

namespace {

template <typename T> T Unpack(const Vector4& packed) {
    if constexpr (std::is_same_v<T, float>)
        return packed.x;
    else if constexpr (std::is_same_v<T, int>)
        return static_cast<int>(std::nearbyint(packed.x));
    else {
        T value;
        for (int i = 0; i < T::length(); ++i)
            value[i] = packed[i];
        return value;
    }
}

template <typename T> constexpr uint8_t ComponentsOf() {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>)
        return 1;
    else
        return static_cast<uint8_t>(T::length());
}

template <typename T> const TweenAccess& GenericAccess() {
    static const TweenAccess access{
        .read =
            [](TweenRecord& record, Vector4& value) {
                value = tweenaccess::Pack(record.Extra().getter.As<std::function<T()>>()());
                return true;
            },
        .write =
            [](TweenRecord& record, const Vector4& value) {
                record.setter.As<std::function<void(T)>>()(Unpack<T>(value));
                return true;
            },
        .release =
            [](TweenRecord& record) {
                record.setter.Destroy<std::function<void(T)>>();
                record.Extra().getter.Destroy<std::function<T()>>();
            },
        .components = ComponentsOf<T>(),
        .floatSetter = std::is_same_v<T, float>,
    };
    return access;
}

const TweenAccess& RotationAccess() {
    static const TweenAccess access{
        .read =
            [](TweenRecord& record, Vector4& value) {
                value =
                    Vector4(math::EulerAngles(record.Extra().getter.As<std::function<Quaternion()>>()()), 0);
                return true;
            },
        .write =
            [](TweenRecord& record, const Vector4& value) {
                record.setter.As<std::function<void(Quaternion)>>()(math::Euler(Vector3(value)));
                return true;
            },
        .release =
            [](TweenRecord& record) {
                record.setter.Destroy<std::function<void(Quaternion)>>();
                record.Extra().getter.Destroy<std::function<Quaternion()>>();
            },
        .components = 3,
        .rotation = true,
    };
    return access;
}

const TweenAccess& SequenceAccess() {
    static const TweenAccess access{
        .read = [](TweenRecord&, Vector4&) { return true; },
        .write = [](TweenRecord&, const Vector4&) { return true; },
    };
    return access;
}

float CycleLength(const TweenRecord& record) {
    return record.Has(IsSequence) ? record.Extra().sequenceDuration : record.duration;
}

// A tick of a zero-length tween: infinite loops take one step per tick, finite ones finish at once.
void PlayZeroLength(TweenExtra& extra, int& steps, bool& completes) {
    if (extra.loops < 0) {
        ++extra.done;
        steps = 1;
        return;
    }
    steps = extra.loops - extra.done;
    extra.done = extra.loops;
    completes = true;
}

// After the items of the same start, so ties play in the order they were added.
void InsertInStartOrder(std::vector<SequenceItem>& items, SequenceItem item) {
    const auto at =
        std::upper_bound(items.begin(), items.end(), item.start,
                         [](float start, const SequenceItem& other) { return start < other.start; });
    items.insert(at, std::move(item));
}

} // namespace

namespace tweenaccess {
template <> const TweenAccess& Generic<float>() {
    return GenericAccess<float>();
}
template <> const TweenAccess& Generic<int>() {
    return GenericAccess<int>();
}
template <> const TweenAccess& Generic<Vector2>() {
    return GenericAccess<Vector2>();
}
template <> const TweenAccess& Generic<Vector3>() {
    return GenericAccess<Vector3>();
}
template <> const TweenAccess& Generic<Vector4>() {
    return GenericAccess<Vector4>();
}
} // namespace tweenaccess

// ---- service ----

class TweenService::Scope {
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

TweenService& Tweens(World& world) {
    if (auto* service = world.GetSystem<TweenService>()) return *service;
    return world.AddSystem<TweenService>(world);
}

TweenService::TweenService(World& world) : _world(world), _log(world.log), _life(new LifeToken{this, 0}) {}

TweenService::~TweenService() {
    // Handles kept past the world read inactive from here on.
    _life.Token()->target = nullptr;
    // Dying with the world: no callbacks, just release what the records hold.
    for (uint32_t i = 0; i < _capacity; ++i) {
        TweenRecord& record = RecordAt(i);
        if (record.Has(Alive) && record.Extra().access && record.Extra().access->release)
            record.Extra().access->release(record);
    }
}

Tween TweenService::Create(const TweenAccess& access, const Vector4& end, float duration,
                           const TokenRef& target) {
    Tween tween = Allocate(access, end, duration);
    TweenRecord& record = RecordAt(tween.index());
    record.Extra().target = target;
    return tween;
}

Tween TweenService::Allocate(const TweenAccess& access, const Vector4& end, float duration) {
    if (_free.empty()) {
        auto chunk = std::make_unique<AlignedTweenChunk>();
        for (uint32_t i = TweenChunk::Size; i-- > 0;) {
            chunk->extras[i].index = _capacity + i;
            _free.push_back(_capacity + i);
        }
        _chunks.push_back(std::move(chunk));
        _capacity += TweenChunk::Size;
        // Room for every record in the frame lists, so starts never grow them.
        for (auto& list : _lists)
            list.reserve(_capacity);
        _pendingKills.reserve(_capacity);
    }
    const uint32_t index = _free.back();
    _free.pop_back();
    TweenRecord& record = RecordAt(index);
    record.flags = Alive | (defaultAutoKill ? AutoKill : 0u) | (access.floatSetter ? PlainFloat : 0u);
    record.Extra().access = &access;
    record.duration = duration;
    record.position = 0;
    record.Extra().delay = 0;
    record.Extra().elapsedDelay = 0;
    record.timeScale = 1;
    record.Extra().overshoot = defaultOvershoot;
    record.Extra().loops = 1;
    record.Extra().done = 0;
    record.ease = defaultEase == Ease::Unset ? Ease::OutQuad : defaultEase;
    record.update = static_cast<uint8_t>(UpdateType::Normal);
    record.axis = 0;
    record.Extra().parent = NoTween;
    record.Extra().start = Vector4(0);
    record.Extra().change = end;
    _lists[0].push_back({index, record.generation});
    ++_alive;
    return Tween(_life, index, record.generation);
}

void TweenService::Free(TweenRecord& record) {
    if (record.Extra().access && record.Extra().access->release) record.Extra().access->release(record);
    TweenExtra& extra = record.Extra();
    if (record.Has(Callbacks)) {
        extra.onStart = nullptr;
        extra.onUpdate = nullptr;
        extra.onStepComplete = nullptr;
        extra.onComplete = nullptr;
        extra.onKill = nullptr;
    }
    extra.curve.reset();
    // Only plain float tweens leave the rest untouched; the others may have filled any of it.
    if (!record.Has(PlainFloat)) {
        extra.property.clear();
        extra.points.clear();
        extra.times.clear();
        extra.items.clear();
        extra.sequenceDuration = 0;
        extra.lastItemStart = 0;
    }
    record.Extra().target = TokenRef();
    record.Extra().access = nullptr;
    record.flags = 0;
    ++record.generation;
    _free.push_back(record.Extra().index);
}

TweenRecord* TweenService::Find(uint32_t index, uint32_t generation) {
    if (index >= _capacity) return nullptr;
    TweenRecord& record = RecordAt(index);
    return record.generation == generation && record.Has(Alive) ? &record : nullptr;
}

TweenRecord* TweenService::Find(const Tween& tween) {
    return tween.service() == this ? Find(tween.index(), tween.generation()) : nullptr;
}

Tween TweenService::ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                               const Vector3& endEuler, float duration) {
    Tween tween = Allocate(RotationAccess(), Vector4(endEuler, 0), duration);
    TweenRecord& record = RecordAt(tween.index());
    record.setter.Emplace(std::move(setter));
    record.Extra().getter.Emplace(std::move(getter));
    return tween;
}

Sequence TweenService::CreateSequence() {
    Tween tween = Allocate(SequenceAccess(), Vector4(0), 0);
    TweenRecord& record = RecordAt(tween.index());
    record.flags |= IsSequence;
    record.ease = Ease::Linear;
    return Sequence(_life, tween.index(), tween.generation());
}

int TweenService::activeCount() const {
    return _alive;
}

// ---- the tick ----

void TweenService::LateFrame(World& world) {
    Tick(UpdateType::Normal, world.time.deltaTime(), world.time.unscaledDeltaTime());
    Tick(UpdateType::Late, world.time.deltaTime(), world.time.unscaledDeltaTime());
}

void TweenService::FixedStep(World& world, float fixedDeltaTime) {
    const float scale = world.time.timeScale();
    if (scale == 0) return;
    Tick(UpdateType::Fixed, fixedDeltaTime, fixedDeltaTime / scale);
}

void TweenService::Tick(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    const auto kind = static_cast<uint8_t>(type);
    auto& list = _lists[kind];
    const float scaled = deltaTime * timeScale;
    const float unscaled = unscaledDeltaTime * timeScale;
    Scope scope(*this);
    // Tweens made during the tick are appended and first advanced on the next one. Entries of dead,
    // nested or moved tweens are dropped on the way, so the list stays compact in the same pass.
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = list[i];
        TweenRecord& record = RecordAt(entry.index);
        if (record.generation != entry.generation || (record.flags & (Killed | Nested)) != 0 ||
            record.update != kind)
            continue;
        list[kept++] = entry;
        if ((record.flags & (Paused | Completed)) != 0) continue;
        const float dt = (record.Has(Independent) ? unscaled : scaled) * record.timeScale;
        if (std::abs(dt) < 1e-6f) continue;
        // The common case: a running tween that stays inside its cycle this tick.
        constexpr uint32_t Running = DelayDone | Started | StartFired;
        if ((record.flags & (Running | IsSequence)) == Running) {
            const float position = record.position + dt;
            if (position > 0 && position < record.duration) {
                record.position = position;
                // A plain float setter needs none of Apply's cases.
                if ((record.flags & (PlainFloat | Snapping | Yoyo)) == PlainFloat &&
                    record.ease != Ease::Custom) {
                    const float u = position / record.duration;
                    const float eased = record.ease == Ease::OutQuad
                                            ? ease::OutQuad(u)
                                            : EaseFunctionOf(record.ease)(u, record.Extra().overshoot);
                    try {
                        record.setter.As<std::function<void(float)>>()(record.startX +
                                                                       record.changeX * eased);
                    } catch (const std::exception& error) {
                        _log.Error(std::string("Tween setter failed: ") + error.what());
                    } catch (...) {
                        _log.Error("Tween setter failed");
                    }
                    if (record.Has(Callbacks)) Finish(record, 0, false);
                } else if (!Apply(record)) {
                    KillRecord(record);
                } else if (record.Has(Callbacks)) {
                    Finish(record, 0, false);
                }
                continue;
            }
        }
        if (record.Has(IsSequence))
            StepSequence(record, dt);
        else
            StepTween(record, dt);
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

bool TweenService::ConsumeDelay(TweenRecord& record, float& dt) {
    record.Extra().elapsedDelay += dt;
    if (record.Extra().elapsedDelay <= record.Extra().delay) return false;
    dt = record.Extra().elapsedDelay - record.Extra().delay;
    record.Extra().elapsedDelay = record.Extra().delay;
    record.flags |= DelayDone;
    return true;
}

void TweenService::StepTween(TweenRecord& record, float dt) {
    if (!record.Has(DelayDone) && !ConsumeDelay(record, dt)) return;
    if (!record.Has(Started) && !Startup(record)) return;
    int steps = 0;
    bool completes = false;
    if (record.duration <= 0) {
        record.position = 0;
        PlayZeroLength(record.Extra(), steps, completes);
    } else {
        record.position += dt;
        while (record.position >= record.duration &&
               (record.Extra().loops < 0 || record.Extra().done < record.Extra().loops)) {
            record.position -= record.duration;
            ++record.Extra().done;
            ++steps;
            if (record.Extra().done == record.Extra().loops) {
                record.position = record.duration;
                completes = true;
                break;
            }
        }
    }
    Notify(record, steps, completes);
}

bool TweenService::Startup(TweenRecord& record) {
    record.flags |= Started;
    if (record.Extra().target.Token() && !record.Extra().target.Target()) {
        KillRecord(record);
        return false;
    }
    Vector4 current{0};
    bool readable = true;
    try {
        readable = record.Extra().access->read(record, current);
    } catch (const std::exception& error) {
        _log.Error(std::string("Tween getter failed: ") + error.what());
    } catch (...) {
        _log.Error("Tween getter failed");
    }
    if (!readable) {
        KillRecord(record);
        return false;
    }
    const bool relative = record.Has(Relative);
    const Vector4 given = record.Extra().change;
    Vector4 start = current;
    Vector4 end = relative ? current + given : given;
    if (record.Has(PlayFrom)) {
        const Vector4 from = record.Has(FromValue) ? record.Extra().fromValue : given;
        start = relative ? current + from : from;
        end = current;
    }
    Vector4 change = end - start;
    if (record.Extra().access->rotation && !relative) {
        for (int i = 0; i < record.Extra().access->components; ++i)
            change[i] = ShortestAngle(start[i], end[i]);
    }
    // Components beyond the tweened ones stay as read.
    for (int i = record.Extra().access->components; i < 4; ++i)
        change[i] = 0;
    record.Extra().start = start;
    record.Extra().change = change;
    if (record.Extra().access->startup && !record.Extra().access->startup(record)) {
        KillRecord(record);
        return false;
    }
    // After the kind's own startup, which may set the change itself.
    record.startX = record.Extra().start.x;
    record.changeX = record.Extra().change.x;
    if (record.Has(SpeedBased)) {
        const float speed = record.duration;
        if (speed <= 0) {
            _log.Warning("Speed-based tween with a speed of " + std::to_string(speed) + " killed");
            KillRecord(record);
            return false;
        }
        float length = 0;
        if (record.Extra().access->length) {
            length = record.Extra().access->length(record);
        } else {
            for (int i = 0; i < record.Extra().access->components; ++i)
                length += record.Extra().change[i] * record.Extra().change[i];
            length = std::sqrt(length);
        }
        record.duration = length / speed;
    }
    return true;
}

inline float TweenService::EaseAt(const TweenRecord& record, float u) const {
    if (record.ease == Ease::Custom) {
        const EaseCurve* curve = record.Extra().curve.get();
        return curve ? curve->Evaluate(u * curve->duration()) : u;
    }
    return EaseFunctionOf(record.ease)(u, record.Extra().overshoot);
}

inline bool TweenService::Apply(TweenRecord& record) {
    if (record.Extra().target.Token() && !record.Extra().target.Target()) return false;
    const float d = record.duration;
    float u;
    if (d > 0) {
        const float tau = record.position == 0 && record.Extra().done > 0 ? d : record.position;
        const int cycle = tau < d ? record.Extra().done : record.Extra().done - 1;
        u = (record.Has(Yoyo) && (cycle & 1) ? d - tau : tau) / d;
    } else {
        u = record.Has(Yoyo) && (std::max(record.Extra().done - 1, 0) & 1) ? 0.0f : 1.0f;
    }
    const float eased = record.Extra().access->ownEase ? u : EaseAt(record, u);
    Vector4 value = record.Extra().access->evaluate ? record.Extra().access->evaluate(record, eased)
                                                    : record.Extra().start + record.Extra().change * eased;
    if (record.Has(Snapping))
        for (int i = 0; i < record.Extra().access->components; ++i)
            value[i] = std::nearbyint(value[i]);
    try {
        if (record.Extra().access->floatSetter) {
            record.setter.As<std::function<void(float)>>()(value.x);
            return true;
        }
        return record.Extra().access->write(record, value);
    } catch (const std::exception& error) {
        _log.Error(std::string("Tween setter failed: ") + error.what());
    } catch (...) {
        _log.Error("Tween setter failed");
    }
    return true;
}

bool TweenService::Call(TweenRecord& record, const std::function<void()>& callback) {
    const uint32_t generation = record.generation;
    try {
        callback();
    } catch (const std::exception& error) {
        _log.Error(std::string("Tween callback failed: ") + error.what());
    } catch (...) {
        _log.Error("Tween callback failed");
    }
    return record.generation == generation && !record.Has(Killed);
}

bool TweenService::Fire(TweenRecord& record, std::function<void()> TweenExtra::*callback) {
    if (!record.Has(Callbacks)) return true;
    auto& slot = record.Extra().*callback;
    if (!slot) return true;
    // Held aside while it runs: a callback that sets its own slot must not free itself mid-call.
    std::function<void()> running = std::exchange(slot, nullptr);
    const bool alive = Call(record, running);
    if (!slot) slot = std::move(running);
    return alive;
}

bool TweenService::FireStartOnce(TweenRecord& record) {
    if (record.Has(StartFired)) return true;
    record.flags |= StartFired;
    return Fire(record, &TweenExtra::onStart);
}

void TweenService::Notify(TweenRecord& record, int steps, bool completes) {
    if (!FireStartOnce(record)) return;
    if (!Apply(record)) {
        KillRecord(record);
        return;
    }
    Finish(record, steps, completes);
}

void TweenService::Finish(TweenRecord& record, int steps, bool completes) {
    if (completes) record.flags |= Completed;
    if (record.Has(Callbacks)) {
        if (!Fire(record, &TweenExtra::onUpdate)) return;
        for (int i = 0; i < steps; ++i)
            if (!Fire(record, &TweenExtra::onStepComplete)) return;
        if (completes && !Fire(record, &TweenExtra::onComplete)) return;
    }
    if (completes && record.Has(AutoKill) && record.Extra().parent == NoTween) KillRecord(record);
}

float TweenService::Elapsed(const TweenRecord& record) const {
    const float d = record.duration;
    return record.Has(Completed) ? static_cast<float>(record.Extra().done) * d
                                 : static_cast<float>(record.Extra().done) * d + record.position;
}

// ---- sequences ----

bool TweenService::StartupSequence(TweenRecord& record) {
    record.flags |= Started;
    if (record.Extra().items.empty() || (record.Extra().target.Token() && !record.Extra().target.Target())) {
        KillRecord(record);
        return false;
    }
    record.duration = record.Extra().sequenceDuration;
    return true;
}

void TweenService::StepSequence(TweenRecord& record, float dt) {
    if (!record.Has(DelayDone) && !ConsumeDelay(record, dt)) return;
    if (!record.Has(Started) && !StartupSequence(record)) return;
    if (!FireStartOnce(record)) return;
    int steps = 0;
    bool completes = false;
    PlaySequenceBy(record, dt, steps, completes, true);
    if (record.Has(Killed)) return;
    Finish(record, steps, completes);
}

void TweenService::PlaySequenceBy(TweenRecord& seq, float delta, int& steps, bool& completes,
                                  bool callbacks) {
    const float d = seq.duration;
    if (d <= 0) {
        MoveItems(seq, 0, 0, callbacks, true);
        if (seq.Has(Killed)) return;
        PlayZeroLength(seq.Extra(), steps, completes);
        return;
    }
    if (delta >= 0) {
        float remaining = delta;
        while (remaining > 0) {
            // A restart cycle rewinds its children only when it begins, so a tick ending exactly on the
            // boundary leaves the end of the finished cycle showing.
            if (seq.position == 0 && seq.Extra().done > 0 && !seq.Has(Yoyo)) {
                Rewind(seq);
                if (seq.Has(Killed)) return;
            }
            const float left = d - seq.position;
            if (remaining < left) {
                PlayCycle(seq, seq.position, seq.position + remaining, callbacks);
                seq.position += remaining;
                return;
            }
            PlayCycle(seq, seq.position, d, callbacks);
            if (seq.Has(Killed)) return;
            remaining -= left;
            seq.position = d;
            ++seq.Extra().done;
            ++steps;
            if (seq.Extra().loops >= 0 && seq.Extra().done >= seq.Extra().loops) {
                completes = true;
                return;
            }
            seq.position = 0;
        }
        return;
    }
    // Backwards: only a yoyo parent drives a nested sequence this way.
    if (seq.Has(Completed)) {
        seq.flags &= ~Completed;
        seq.Extra().done = std::max(seq.Extra().done - 1, 0);
        seq.position = d;
    }
    float remaining = -delta;
    while (remaining > 0) {
        if (seq.position == 0) {
            if (seq.Extra().done == 0) return;
            --seq.Extra().done;
            seq.position = d;
        }
        const float to = std::max(seq.position - remaining, 0.0f);
        PlayCycle(seq, seq.position, to, callbacks);
        if (seq.Has(Killed)) return;
        remaining -= seq.position - to;
        seq.position = to;
    }
}

void TweenService::PlayCycle(TweenRecord& seq, float from, float to, bool callbacks) {
    const float d = seq.duration;
    const bool reversed = seq.Has(Yoyo) && (seq.Extra().done & 1);
    auto playhead = [&](float tau) { return d * EaseAt(seq, (reversed ? d - tau : tau) / d); };
    // After a backward yoyo cycle the callbacks at 0 have just fired.
    const bool includeZero = !(seq.Has(Yoyo) && seq.Extra().done > 0);
    MoveItems(seq, playhead(from), playhead(to), callbacks, includeZero);
}

void TweenService::MoveItems(TweenRecord& seq, float from, float to, bool callbacks, bool includeZero) {
    auto& items = seq.Extra().items;
    if (to >= from) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            if (item.start > to) break;
            if (item.index == NoTween) {
                const bool crossed =
                    (from < item.start && item.start <= to) || (item.start == 0 && from == 0 && includeZero);
                if (crossed && callbacks && !Call(seq, item.callback)) return;
                continue;
            }
            if (item.start > 0 ? item.end <= from : item.end < from) continue;
            TweenRecord* child = Find(item.index, item.generation);
            if (!child || child->Has(Killed)) continue;
            ChildTo(*child, std::clamp(to - item.start, 0.0f, item.end - item.start), to >= item.end,
                    callbacks);
            if (seq.Has(Killed) || DiesWithLostChild(seq, *child)) return;
        }
        return;
    }
    for (std::size_t i = items.size(); i-- > 0;) {
        const SequenceItem& item = items[i];
        if (item.start > from) continue;
        if (item.index == NoTween) {
            if (to <= item.start && item.start < from && callbacks && !Call(seq, item.callback)) return;
            continue;
        }
        if (item.end < to) continue;
        TweenRecord* child = Find(item.index, item.generation);
        if (!child || child->Has(Killed)) continue;
        ChildTo(*child, std::clamp(to - item.start, 0.0f, item.end - item.start), false, callbacks);
        if (seq.Has(Killed) || DiesWithLostChild(seq, *child)) return;
    }
}

bool TweenService::DiesWithLostChild(TweenRecord& seq, const TweenRecord& child) {
    // A child dies on its own only when its target is gone; the sequence goes on while anything is left.
    if (!child.Has(Killed)) return false;
    for (const SequenceItem& item : seq.Extra().items) {
        if (item.index == NoTween) return false;
        const TweenRecord* other = Find(item.index, item.generation);
        if (other && !other->Has(Killed)) return false;
    }
    KillRecord(seq);
    return true;
}

void TweenService::ChildTo(TweenRecord& child, float local, bool toEnd, bool callbacks) {
    const float d = CycleLength(child);
    const float total = d * static_cast<float>(child.Extra().loops);
    const float target = toEnd ? total : std::min(local, total);
    if (child.Has(IsSequence)) {
        if (!child.Has(Started) && !StartupSequence(child)) return;
        if (!FireStartOnce(child)) return;
        const float delta = target - Elapsed(child);
        // A sequence of callbacks alone has no length: it plays once when reached.
        if (delta == 0 && (d > 0 || child.Has(Completed))) return;
        int steps = 0;
        bool completes = false;
        PlaySequenceBy(child, delta, steps, completes, callbacks);
        if (child.Has(Killed)) return;
        Finish(child, steps, completes && !child.Has(Completed));
        return;
    }
    if (!child.Has(Started) && !Startup(child)) return;
    if (child.Has(StartFired) && target == Elapsed(child)) return;
    const int oldDone = child.Extra().done;
    bool completes = false;
    if (target >= total) {
        completes = !child.Has(Completed);
        child.Extra().done = child.Extra().loops;
        child.position = d;
    } else {
        child.flags &= ~Completed;
        child.Extra().done = static_cast<int32_t>(std::floor(target / d));
        child.position = target - static_cast<float>(child.Extra().done) * d;
    }
    Notify(child, std::max(child.Extra().done - oldDone, 0), completes);
}

void TweenService::Rewind(TweenRecord& seq) {
    auto& items = seq.Extra().items;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].index == NoTween) continue;
        TweenRecord* child = Find(items[i].index, items[i].generation);
        if (!child || child->Has(Killed) || !child->Has(Started)) continue;
        if (child->Has(IsSequence)) Rewind(*child);
        child->Extra().done = 0;
        child->position = 0;
        child->flags &= ~Completed;
        if (!child->Has(IsSequence) && !Apply(*child)) KillRecord(*child);
        if (DiesWithLostChild(seq, *child)) return;
    }
}

void TweenService::AddItem(TweenRecord& seq, float time, const Tween& tween, bool shiftOthers) {
    TweenRecord* child = Find(tween);
    if (!child || child == &seq || child->Has(Killed) || child->Has(Nested) || child->Has(Started) ||
        seq.Has(Started)) {
        _log.Warning("Tween not added to the sequence: it is gone, already started or nested");
        return;
    }
    if (child->Has(SpeedBased)) {
        _log.Warning("Speed-based tween in a sequence: its speed is taken as a duration");
        child->flags &= ~SpeedBased;
    }
    if (child->Extra().loops < 0) {
        _log.Warning("Infinite loops in a sequence: the child plays once");
        child->Extra().loops = 1;
    }
    if (child->Has(IsSequence)) child->duration = child->Extra().sequenceDuration;
    const float length = CycleLength(*child) * static_cast<float>(child->Extra().loops);
    if (shiftOthers) ShiftItems(seq, child->Extra().delay + length);
    child->flags |= Nested | DelayDone;
    child->Extra().parent = seq.Extra().index;
    --_alive;
    SequenceItem item;
    item.start = time + child->Extra().delay;
    item.end = item.start + length;
    item.index = child->Extra().index;
    item.generation = child->generation;
    child->Extra().delay = 0;
    seq.Extra().lastItemStart = time;
    seq.Extra().sequenceDuration = std::max(seq.Extra().sequenceDuration, item.end);
    InsertInStartOrder(seq.Extra().items, std::move(item));
}

void TweenService::AddCallback(TweenRecord& seq, float time, std::function<void()> callback) {
    if (seq.Has(Started)) {
        _log.Warning("Callback not added: the sequence has started");
        return;
    }
    SequenceItem item;
    item.start = item.end = std::max(time, 0.0f);
    item.callback = std::move(callback);
    seq.Extra().lastItemStart = item.start;
    seq.Extra().sequenceDuration = std::max(seq.Extra().sequenceDuration, item.start);
    InsertInStartOrder(seq.Extra().items, std::move(item));
}

void TweenService::ShiftItems(TweenRecord& seq, float by) {
    for (auto& item : seq.Extra().items) {
        item.start += by;
        item.end += by;
    }
    seq.Extra().lastItemStart += by;
    seq.Extra().sequenceDuration += by;
}

// ---- control ----

void TweenService::KillRecord(TweenRecord& record) {
    if (!record.Has(Alive) || record.Has(Killed)) return;
    record.flags |= Killed;
    if (!record.Has(Nested)) --_alive;
    if (record.Has(IsSequence))
        for (const auto& item : record.Extra().items)
            if (item.index != NoTween)
                if (TweenRecord* child = Find(item.index, item.generation)) KillRecord(*child);
    _pendingKills.push_back({record.Extra().index, record.generation});
    if (_scopeDepth == 0) FlushKills();
}

void TweenService::FlushKills() {
    ++_scopeDepth;
    for (std::size_t i = 0; i < _pendingKills.size(); ++i) {
        const Entry entry = _pendingKills[i];
        TweenRecord* record = Find(entry.index, entry.generation);
        if (!record) continue;
        Fire(*record, &TweenExtra::onKill);
        Free(*record);
    }
    _pendingKills.clear();
    --_scopeDepth;
}

void TweenService::CompleteRecord(TweenRecord& record, bool withCallbacks) {
    if (record.Extra().loops < 0 || record.Has(Completed) || record.Has(Killed)) return;
    Scope scope(*this);
    if (!record.Has(DelayDone)) {
        record.flags |= DelayDone;
        record.Extra().elapsedDelay = record.Extra().delay;
    }
    if (!withCallbacks) record.flags |= StartFired;
    if (record.Has(IsSequence)) {
        if (!record.Has(Started) && !StartupSequence(record)) return;
        if (!FireStartOnce(record)) return;
        int steps = 0;
        bool completes = false;
        const float left = record.duration * static_cast<float>(record.Extra().loops) - Elapsed(record);
        PlaySequenceBy(record, std::max(left, 0.0f), steps, completes, withCallbacks);
        if (record.Has(Killed)) return;
        Finish(record, withCallbacks ? steps : 0, true);
        return;
    }
    if (!record.Has(Started) && !Startup(record)) return;
    const int steps = record.Extra().loops - record.Extra().done;
    record.Extra().done = record.Extra().loops;
    record.position = record.duration;
    Notify(record, withCallbacks ? steps : 0, true);
}

void TweenService::KillHandle(TweenRecord& record, bool complete) {
    if (record.Has(Nested)) return;
    Scope scope(*this);
    if (complete && record.Extra().loops >= 0 && !record.Has(Completed)) CompleteRecord(record, false);
    if (record.Has(Alive) && !record.Has(Killed)) KillRecord(record);
}

int TweenService::KillTagged(const LifeToken* tag, bool all, bool complete) {
    Scope scope(*this);
    int killed = 0;
    for (std::size_t kind = 0; kind < _lists.size(); ++kind) {
        const auto& list = _lists[kind];
        // Tweens made by a completion callback during the kill are not part of it (and cannot loop it).
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenRecord* record = Find(list[i].index, list[i].generation);
            if (!record || record->update != kind || (record->flags & (Killed | Nested)) != 0) continue;
            if (!all && record->Extra().target.Token() != tag) continue;
            const uint32_t generation = record->generation;
            KillHandle(*record, complete);
            if (record->generation != generation || record->Has(Killed)) ++killed;
        }
    }
    return killed;
}

int TweenService::KillTarget(const Object& target, bool complete) {
    return KillTagged(target.LifeRef().Token(), false, complete);
}

int TweenService::KillTarget(const Transform& target, bool complete) {
    return KillTagged(target.LifeRef().Token(), false, complete);
}

int TweenService::KillAll(bool complete) {
    return KillTagged(nullptr, true, complete);
}

void TweenService::SetUpdateType(TweenRecord& record, UpdateType type) {
    const auto kind = static_cast<uint8_t>(type);
    if (record.update == kind) return;
    if (!record.Has(Nested)) {
        // Outside a tick the old entry goes at once (it is usually the last one); inside, the tick drops it.
        auto& old = _lists[record.update];
        for (std::size_t i = old.size(); _scopeDepth == 0 && i-- > 0;)
            if (old[i].index == record.Extra().index && old[i].generation == record.generation) {
                old.erase(old.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        _lists[kind].push_back({record.Extra().index, record.generation});
    }
    record.update = kind;
}

} // namespace engine
