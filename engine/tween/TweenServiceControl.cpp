// The tween service's control: kill, complete, kill by target and moving a tween between update types.
#include "engine/tween/TweenService.h"

#include "engine/tween/detail/TweenPool.h"

#include <algorithm>

namespace engine {

using namespace tweenflags;

// Completion leaves `position` at the full duration while `done` already counts that cycle, so
// adding both would count it twice. Three finished 2-second loops give 6, not 8.
float TweenService::Elapsed(const TweenRecord& record) const {
    const float d = record.duration;
    return record.Has(Completed) ? static_cast<float>(record.Extra().done) * d
                                 : static_cast<float>(record.Extra().done) * d + record.position;
}

// Marks the record dead at once but leaves OnKill and the release to FlushKills, so code still
// working on the record can go on reading it. A second kill does nothing.
void TweenService::KillRecord(TweenRecord& record) {
    if (!record.Has(Alive) || record.Has(Killed)) return;
    record.flags |= Killed;
    // _alive counts top-level tweens only.
    if (!record.Has(Nested)) --_alive;
    // Children die with their sequence. Items whose index is NoTween have no tween to kill.
    if (record.Has(IsSequence))
        for (const auto& item : record.Extra().items)
            if (item.index != NoTween)
                if (TweenRecord* child = Find(item.index, item.generation)) KillRecord(*child);
    _pendingKills.push_back({record.Extra().index, record.generation});
    if (_scopeDepth == 0) FlushKills();
}

void TweenService::FlushKills() {
    // Holding the depth above zero keeps kills made by an OnKill callback from starting a second
    // flush; they join the queue and this loop reaches them.
    ++_scopeDepth;
    for (std::size_t i = 0; i < _pendingKills.size(); ++i) {
        // Copied, because a callback may grow the vector and invalidate a reference. The size is
        // re-read on each pass for the same reason.
        const Entry entry = _pendingKills[i];
        TweenRecord* record = Find(entry.index, entry.generation);
        if (!record) continue;
        Fire(*record, &TweenExtra::onKill);
        // Released only after OnKill, which is stored in the record.
        _pool->Release(*record);
    }
    _pendingKills.clear();
    --_scopeDepth;
}

// Jumps a finite tween to its end by skipping the delay, starting it if needed and then playing
// out the remainder. The scope keeps the record from being released while callbacks run.
void TweenService::CompleteRecord(TweenRecord& record, bool withCallbacks) {
    if (record.Extra().loops < 0 || record.Has(Completed) || record.Has(Killed)) return;
    Scope scope(*this);
    if (!record.Has(DelayDone)) {
        record.flags |= DelayDone;
        record.Extra().elapsedDelay = record.Extra().delay;
    }
    // Marks OnStart as already fired, so a completion without callbacks does not run it.
    if (!withCallbacks) record.flags |= StartFired;
    if (record.Has(IsSequence)) {
        if (!record.Has(Started) && !StartupSequence(record)) return;
        if (!FireStartOnce(record)) return;
        int steps = 0;
        bool completes = false;
        // The time still to play: three 2-second loops with one done and 0.5 into the next leave 6
        // - 2.5 = 3.5. The clamp below absorbs a slightly negative rounding result.
        const float left = record.duration * static_cast<float>(record.Extra().loops) - Elapsed(record);
        PlaySequenceBy(record, std::max(left, 0.0f), steps, completes, withCallbacks);
        if (record.Has(Killed)) return;
        Finish(record, withCallbacks ? steps : 0, true);
        return;
    }
    if (!record.Has(Started) && !Startup(record)) return;
    // Must be taken before `done` is overwritten: 3 loops with 1 done report 2 steps.
    const int steps = record.Extra().loops - record.Extra().done;
    record.Extra().done = record.Extra().loops;
    record.position = record.duration;
    Notify(record, withCallbacks ? steps : 0, true);
}

void TweenService::KillHandle(TweenRecord& record, bool complete) {
    if (record.Has(Nested)) return;
    Scope scope(*this);
    if (complete && record.Extra().loops >= 0 && !record.Has(Completed)) CompleteRecord(record, false);
    // Completing may already have killed the tween, through AutoKill or a callback.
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
            // Skips a stale entry that a change of update type left in its old list, so a tween is
            // handled once, under its current type.
            if (!record || record->update != kind || (record->flags & (Killed | Nested)) != 0) continue;
            if (!all && record->Extra().target.token() != tag) continue;
            const uint32_t generation = record->generation;
            KillHandle(*record, complete);
            // The open scope delays the release, so the Killed flag can still be read here.
            if (record->generation != generation || record->Has(Killed)) ++killed;
        }
    }
    return killed;
}

int TweenService::KillTarget(const Object& target, bool complete) {
    return KillTagged(target.lifeRef().token(), false, complete);
}

int TweenService::KillTarget(const Transform& target, bool complete) {
    return KillTagged(target.lifeRef().token(), false, complete);
}

int TweenService::KillAll(bool complete) {
    // With `all` set the tag is never compared, so null is fine.
    return KillTagged(nullptr, true, complete);
}

// Counts each matching tween, including those already in the wanted state.
int TweenService::SetPausedTagged(const LifeToken* tag, bool paused) {
    int changed = 0;
    for (std::size_t kind = 0; kind < _lists.size(); ++kind)
        for (const Entry& entry : _lists[kind]) {
            TweenRecord* record = Find(entry.index, entry.generation);
            if (!record || record->update != kind || (record->flags & (Killed | Nested)) != 0) continue;
            if (record->Extra().target.token() != tag) continue;
            if (paused)
                record->flags |= Paused;
            else
                record->flags &= ~Paused;
            ++changed;
        }
    return changed;
}

int TweenService::PauseTarget(const Transform& target) {
    return SetPausedTagged(target.lifeRef().token(), true);
}

int TweenService::PlayTarget(const Transform& target) {
    return SetPausedTagged(target.lifeRef().token(), false);
}

// Children of a sequence are not moved between lists; only their type field changes.
void TweenService::SetUpdateType(TweenRecord& record, UpdateType type) {
    const auto kind = static_cast<uint8_t>(type);
    if (record.update == kind) return;
    if (!record.Has(Nested)) {
        // Outside a tick the old entry goes at once (it is usually the last one); inside, the tick drops it.
        auto& old = _lists[record.update];
        // The depth test comes first, so inside a scope nothing is erased from a list that may be
        // being walked. The leftover entry is ignored because its record now names another type.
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
