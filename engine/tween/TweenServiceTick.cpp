// The tween service's tick: delay, startup, the value step and the callbacks of one tween.
#include "engine/tween/TweenService.h"

#include "engine/core/World.h"
#include "engine/tween/detail/GuardedCall.h"
#include "engine/tween/detail/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

using namespace tweenflags;

namespace {

// Maps the time fraction u to the eased fraction. A custom curve is sampled over its own length,
// so one lasting 2 is read at 1 for u = 0.5; without a curve the result is linear.
[[gnu::always_inline]] inline float EasedAt(const TweenRecord& record, float u) {
    if (record.ease == Ease::Custom) {
        const EaseCurve* curve = record.Extra().curve.get();
        return curve ? curve->Evaluate(u * curve->duration()) : u;
    }
    // The project's default curve without the table call, for the frame loop.
    if (record.ease == Ease::OutQuad) return ease::OutQuad(u);
    return EaseFunctionOf(record.ease)(u, record.Extra().overshoot);
}

// The value step of a plain float tween inside a forward cycle: it needs nothing beyond its record (one
// cache line), so the frame loop runs it inline. False when the tween is not one.
inline bool ApplyPlainFloat(TweenRecord& record, Log& log) {
    // Both ends of the cycle are left to Apply: position 0 may stand for the end of the previous
    // cycle, and telling them apart needs the cycle count in the extra. The mask test demands
    // PlainFloat with Snapping and Yoyo both clear.
    const float d = record.duration;
    if ((record.flags & (PlainFloat | Snapping | Yoyo)) != PlainFloat || !(record.position > 0) ||
        !(record.position < d))
        return false;
    const float eased = EasedAt(record, record.position / d);
    const float value = record.startX + record.changeX * eased;
    // A throwing setter still counts as handled: it is logged and the tween goes on, as in Apply.
    GuardedCall(log, "Tween setter", [&] { record.setter.As<std::function<void(float)>>()(value); });
    return true;
}

} // namespace

// Normal tweens run first, so Late ones can read what they have written in the same frame.
void TweenService::LateFrame(World& world) {
    Tick(UpdateType::Normal, world.time.deltaTime(), world.time.unscaledDeltaTime());
    Tick(UpdateType::Late, world.time.deltaTime(), world.time.unscaledDeltaTime());
}

void TweenService::FixedStep(World& world, float fixedDeltaTime) {
    const float scale = world.time.timeScale();
    // A stopped clock also stops fixed tweens, and the division below needs a scale other than 0.
    if (scale == 0) return;
    // Dividing takes the time scale back out: a fixed step of 0.02 at scale 0.5 is 0.04 of
    // unscaled time.
    Tick(UpdateType::Fixed, fixedDeltaTime, fixedDeltaTime / scale);
}

// Advances the tweens of one update type and compacts their list in the same pass. The usual
// running tween is stepped right here; those in a delay, at startup or at a cycle boundary, and
// sequences, go to StepTween or StepSequence.
void TweenService::Tick(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    const auto kind = static_cast<uint8_t>(type);
    auto& list = _lists[kind];
    const float scaled = deltaTime * timeScale;
    const float unscaled = unscaledDeltaTime * timeScale;
    TweenPool& pool = *_pool;
    Scope scope(*this);
    // Tweens made during the tick are appended and first advanced on the next one. Entries of dead,
    // nested or moved tweens are dropped on the way, so the list stays compact in the same pass.
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced: callbacks may append tweens and make the list reallocate.
        const Entry entry = list[i];
        TweenRecord& record = pool.RecordAt(entry.index);
        // The slot may have been reused for another tween since the entry was made; the generation
        // tells them apart.
        if (record.generation != entry.generation || (record.flags & (Killed | Nested)) != 0 ||
            record.update != kind)
            continue;
        list[kept++] = entry;
        // Comes after the entry is kept, so a paused or completed tween stays listed and can run
        // again.
        if ((record.flags & (Paused | Completed)) != 0) continue;
        // Independent tweens ignore the world's time scale but still follow the service's and
        // their own: 0.02 with a service scale of 2 and an own scale of 0.5 stays 0.02.
        const float dt = (record.Has(Independent) ? unscaled : scaled) * record.timeScale;
        if (std::abs(dt) < 1e-6f) continue;
        // The common case: a running tween that stays inside its cycle this tick.
        constexpr uint32_t Running = DelayDone | Started | StartFired;
        // Holds when all three running flags are set and IsSequence is clear.
        if ((record.flags & (Running | IsSequence)) == Running) {
            const float position = record.position + dt;
            // Position is stored just when it stays strictly inside the cycle. Otherwise the
            // record is left untouched, because StepTween adds dt itself.
            if (position > 0 && position < record.duration) {
                record.position = position;
                if (!ApplyPlainFloat(record, _log) && !Apply(record))
                    KillRecord(record);
                else if (record.Has(Callbacks))
                    Finish(record, 0, false);
                continue;
            }
        }
        if (record.Has(IsSequence))
            StepSequence(record, dt);
        else
            StepTween(record, dt);
    }
    // Removes the gap between the kept entries and the old end. With count 10, kept 7 and 2 tweens
    // appended during the tick, 9 entries remain.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

// Adds dt to the waiting time and returns true once the delay is exceeded, leaving the overshoot
// in dt. With a delay of 0.5, 0.45 elapsed and dt 0.1, the tween starts with 0.05. Landing exactly
// on the delay waits one more tick.
bool TweenService::ConsumeDelay(TweenRecord& record, float& dt) {
    record.Extra().elapsedDelay += dt;
    if (record.Extra().elapsedDelay <= record.Extra().delay) return false;
    dt = record.Extra().elapsedDelay - record.Extra().delay;
    record.Extra().elapsedDelay = record.Extra().delay;
    record.flags |= DelayDone;
    return true;
}

// Advances one tween, folding as many finished cycles into the tick as dt covers, then writes the
// value once through Notify.
void TweenService::StepTween(TweenRecord& record, float dt) {
    if (!record.Has(DelayDone) && !ConsumeDelay(record, dt)) return;
    if (!record.Has(Started) && !Startup(record)) return;
    int steps = 0;
    bool completes = false;
    // Tested after Startup, which may replace the duration of a speed-based tween, possibly with
    // 0.
    if (record.duration <= 0) {
        record.position = 0;
        PlayZeroLength(record, steps, completes);
    } else {
        record.position += dt;
        // With duration 1, position 0.9, dt 1.3 and 3 loops, 2.2 becomes position 0.2 with 2
        // cycles done.
        while (record.position >= record.duration &&
               (record.Extra().loops < 0 || record.Extra().done < record.Extra().loops)) {
            record.position -= record.duration;
            ++record.Extra().done;
            ++steps;
            if (record.Extra().done == record.Extra().loops) {
                // Set to the full duration, discarding the surplus, so Apply writes the exact end
                // value.
                record.position = record.duration;
                completes = true;
                break;
            }
        }
    }
    Notify(record, steps, completes);
}

// Reads the start value and settles start, change and duration. It runs on the first step after
// the delay, so the tween begins from the value at that moment and not at creation. False means
// the record has been killed.
bool TweenService::Startup(TweenRecord& record) {
    record.flags |= Started;
    if (record.Extra().target.token() && !record.Extra().target.target()) {
        KillRecord(record);
        return false;
    }
    Vector4 current{0};
    bool readable = false;
    // A getter that throws has lost its target as surely as one that reports it gone.
    if (!GuardedCall(_log, "Tween getter",
                     [&] { readable = record.Extra().access->read(record, current); }) ||
        !readable) {
        KillRecord(record);
        return false;
    }
    const bool relative = record.Has(Relative);
    // Until now change held the value given by the caller; below it becomes the difference. From a
    // current 10 and a given 4, change is -6; Relative makes it 4, and PlayFrom swaps the ends to
    // run from 4 to 10.
    const Vector4 given = record.Extra().change;
    Vector4 start = current;
    Vector4 end = relative ? current + given : given;
    if (record.Has(PlayFrom)) {
        const Vector4 from = record.Has(FromValue) ? record.Extra().fromValue : given;
        start = relative ? current + from : from;
        end = current;
    }
    Vector4 change = end - start;
    // Relative rotations keep their full amount, so 720 degrees means two turns.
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
    // The duration field has held the speed until here. A change of (3, 4) at speed 2 has length 5
    // and gets a duration of 2.5; no change gives 0, which StepTween plays as zero length.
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

// Makes the file-local EasedAt available to the sequences' PlayCycle.
float TweenService::EaseAt(const TweenRecord& record, float u) const {
    return EasedAt(record, u);
}

// Writes the value for the current position and done without changing either, so Rewind can use it
// too. False means the target is gone, and the callers then kill the record.
bool TweenService::Apply(TweenRecord& record) {
    if (ApplyPlainFloat(record, _log)) return true;
    const float d = record.duration;
    const TweenExtra& extra = record.Extra();
    const TweenAccess& access = *extra.access;
    if (extra.target.token() && !extra.target.target()) return false;
    float u;
    if (d > 0) {
        // Position 0 after a finished cycle stands for that cycle's end. With d = 2 and done 1,
        // tau is 2 and cycle is 0, so the end value is shown instead of a jump to the start.
        const float tau = record.position == 0 && extra.done > 0 ? d : record.position;
        // At tau == d the cycle has already been counted in done, so its index is one lower. The
        // index decides whether yoyo runs it in reverse.
        const int cycle = tau < d ? extra.done : extra.done - 1;
        u = (record.Has(Yoyo) && (cycle & 1) ? d - tau : tau) / d;
    } else {
        // Without length just the final state matters: a yoyo of 2 loops ends where it began, so u
        // is 0.
        u = record.Has(Yoyo) && (std::max(extra.done - 1, 0) & 1) ? 0.0f : 1.0f;
    }
    const float eased = access.ownEase ? u : EaseAt(record, u);
    Vector4 value = access.evaluate ? access.evaluate(record, eased) : extra.start + extra.change * eased;
    // Rounds the written value and leaves start and change exact, so no error builds up. Halves go
    // to even in the default rounding mode: 2.5 becomes 2.
    if (record.Has(Snapping))
        for (int i = 0; i < access.components; ++i)
            value[i] = std::nearbyint(value[i]);
    // A setter that throws is logged and the tween goes on; only a target gone stops it.
    bool written = true;
    GuardedCall(_log, "Tween setter", [&] {
        if (access.floatSetter)
            record.setter.As<std::function<void(float)>>()(value.x);
        else
            written = access.write(record, value);
    });
    return written;
}

// Returns whether the record is still the same live tween. The callback may kill it and the slot
// may be given to a new one, which Killed alone would not show.
bool TweenService::Call(TweenRecord& record, const std::function<void()>& callback) {
    const uint32_t generation = record.generation;
    GuardedCall(_log, "Tween callback", callback);
    return record.generation == generation && !record.Has(Killed);
}

// True also when there is nothing to run; false means the tween died in its callback and the
// caller must not touch it again. The Callbacks flag spares tweens without callbacks the look into
// the extra.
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
    // Set before the call, so a step made from inside onStart does not fire it again.
    record.flags |= StartFired;
    return Fire(record, &TweenExtra::onStart);
}

// Fixes the order of a step: onStart before the first write, then the value, then the remaining
// callbacks, which thus see the new value.
void TweenService::Notify(TweenRecord& record, int steps, bool completes) {
    if (!FireStartOnce(record)) return;
    if (!Apply(record)) {
        KillRecord(record);
        return;
    }
    Finish(record, steps, completes);
}

// Fires onUpdate once, onStepComplete once per finished cycle, then onComplete, stopping as soon
// as one of them ends the tween. Completed is set first, so the callbacks already find it.
void TweenService::Finish(TweenRecord& record, int steps, bool completes) {
    if (completes) record.flags |= Completed;
    if (record.Has(Callbacks)) {
        if (!Fire(record, &TweenExtra::onUpdate)) return;
        for (int i = 0; i < steps; ++i)
            if (!Fire(record, &TweenExtra::onStepComplete)) return;
        if (completes && !Fire(record, &TweenExtra::onComplete)) return;
    }
    // A nested tween is kept, because its parent may rewind it or play it backwards.
    if (completes && record.Has(AutoKill) && record.Extra().parent == NoTween) KillRecord(record);
}

// Settles the cycles of a tween without length by count, as no time passes in them. An endless one
// does a single cycle per call; with 3 loops and none done, all 3 are reported at once and the
// tween completes.
void TweenService::PlayZeroLength(TweenRecord& record, int& steps, bool& completes) {
    TweenExtra& extra = record.Extra();
    if (extra.loops < 0) {
        ++extra.done;
        steps = 1;
        return;
    }
    steps = extra.loops - extra.done;
    extra.done = extra.loops;
    completes = true;
}

} // namespace engine
