// The tween service's sequences: building the timeline and playing its children.
#include "engine/tween/TweenService.h"

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

using namespace tweenflags;

namespace {

// A sequence's duration field is filled when it starts or is nested, so its length is taken from
// the extra, which grows as items are added.
float CycleLength(const TweenRecord& record) {
    return record.Has(IsSequence) ? record.Extra().sequenceDuration : record.duration;
}

// After the items of the same start, so ties play in the order they were added.
void InsertInStartOrder(std::vector<SequenceItem>& items, SequenceItem item) {
    // upper_bound finds the first later start: adding 1 to starts 0, 1, 1, 2 gives index 3, behind
    // both equal ones. MoveItems relies on this order to stop early.
    const auto at =
        std::upper_bound(items.begin(), items.end(), item.start,
                         [](float start, const SequenceItem& other) { return start < other.start; });
    items.insert(at, std::move(item));
}

} // namespace

// Freezes the length: AddItem and AddCallback refuse a started sequence, so the duration copied
// here stays in step with the items. An empty sequence, or one whose target is set but gone, is
// killed, and false tells the caller to leave the record alone.
bool TweenService::StartupSequence(TweenRecord& record) {
    record.flags |= Started;
    if (record.Extra().items.empty() || (record.Extra().target.token() && !record.Extra().target.target())) {
        KillRecord(record);
        return false;
    }
    record.duration = record.Extra().sequenceDuration;
    return true;
}

// ConsumeDelay cuts dt down to the part beyond the delay, so the timeline starts with the
// overshoot and not the whole tick. Each guard returns early because the delay still runs or the
// record has died.
void TweenService::StepSequence(TweenRecord& record, float dt) {
    if (!record.Has(DelayDone) && !ConsumeDelay(record, dt)) return;
    if (!record.Has(Started) && !StartupSequence(record)) return;
    if (!FireStartOnce(record)) return;
    int steps = 0;
    bool completes = false;
    PlaySequenceBy(record, dt, steps, completes, true);
    if (record.Has(Killed)) return;
    // Reported after the children have moved, so the sequence's own callbacks see them at their
    // new places.
    Finish(record, steps, completes);
}

// Advances the timeline by a signed time, splitting it at cycle boundaries so each cycle is played
// separately. With d = 2, position 1.5, delta 1 and loops left, it plays 1.5 to 2, counts a step,
// then plays 0 to 0.5. Finished cycles are added to steps; the caller passes them to Finish.
void TweenService::PlaySequenceBy(TweenRecord& seq, float delta, int& steps, bool& completes,
                                  bool callbacks) {
    const float d = seq.duration;
    // With no length the loop below would use up no time per cycle. The items are visited once at
    // 0 and the cycles are settled by count.
    if (d <= 0) {
        MoveItems(seq, 0, 0, callbacks, true);
        if (seq.Has(Killed)) return;
        PlayZeroLength(seq, steps, completes);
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
            // Strictly less: a tick that lands on the boundary takes the branch below and finishes
            // the cycle.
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
            // Negative loops mean endless, so completes stays false. On the last cycle position is
            // left at d, which keeps the end showing.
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
        // A completed sequence has done == loops and position d. Going back re-enters its last
        // cycle: with 3 loops, done goes from 3 to 2 while position stays at d.
        seq.flags &= ~Completed;
        seq.Extra().done = std::max(seq.Extra().done - 1, 0);
        seq.position = d;
    }
    float remaining = -delta;
    while (remaining > 0) {
        if (seq.position == 0) {
            // The very start has been reached; what is left of the time is dropped.
            if (seq.Extra().done == 0) return;
            // Lowered before PlayCycle, which takes the direction of a yoyo cycle from the parity
            // of done.
            --seq.Extra().done;
            seq.position = d;
        }
        const float to = std::max(seq.position - remaining, 0.0f);
        PlayCycle(seq, seq.position, to, callbacks);
        if (seq.Has(Killed)) return;
        // Must come before position is overwritten, since the time used is the old position minus
        // the new one.
        remaining -= seq.position - to;
        seq.position = to;
    }
}

// Turns cycle time into an eased playhead and moves the items between the two points. In an odd
// yoyo cycle with d = 2, time 0.5 becomes 1.5, so the ease is taken at 0.75. An ease that
// overshoots can send the playhead backwards while time runs forwards; MoveItems picks its
// direction from the playhead. Needs d > 0, which PlaySequenceBy ensures.
void TweenService::PlayCycle(TweenRecord& seq, float from, float to, bool callbacks) {
    const float d = seq.duration;
    const bool reversed = seq.Has(Yoyo) && (seq.Extra().done & 1);
    auto playhead = [&](float tau) { return d * EaseAt(seq, (reversed ? d - tau : tau) / d); };
    // After a backward yoyo cycle the callbacks at 0 have just fired.
    const bool includeZero = !(seq.Has(Yoyo) && seq.Extra().done > 0);
    MoveItems(seq, playhead(from), playhead(to), callbacks, includeZero);
}

// Forwards a callback fires when its start lies in (from, to], backwards in [to, from). Stepping
// 0.8, 1, 1.2 therefore fires a callback at 1 once. At 0 there is no earlier point to cross from,
// hence includeZero.
void TweenService::MoveItems(TweenRecord& seq, float from, float to, bool callbacks, bool includeZero) {
    auto& items = seq.Extra().items;
    if (to >= from) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            // Items are sorted by start, so nothing after this one has been reached either.
            if (item.start > to) break;
            if (item.index == NoTween) {
                const bool crossed =
                    (from < item.start && item.start <= to) || (item.start == 0 && from == 0 && includeZero);
                if (crossed && callbacks && !Call(seq, item.callback)) return;
                continue;
            }
            // Skips children that had already ended before this move. At start 0 the test is
            // strict, so a zero-length child at 0 still plays when from is 0.
            if (item.start > 0 ? item.end <= from : item.end < from) continue;
            TweenRecord* child = Find(item.index, item.generation);
            if (!child || child->Has(Killed)) continue;
            // Passing the end as a flag lets ChildTo use the exact total instead of a clamped
            // difference that may carry a rounding error.
            ChildTo(*child, std::clamp(to - item.start, 0.0f, item.end - item.start), to >= item.end,
                    callbacks);
            if (seq.Has(Killed) || DiesWithLostChild(seq, *child)) return;
        }
        return;
    }
    // In reverse order, so where two children write the same value the earlier one has the last
    // word.
    for (std::size_t i = items.size(); i-- > 0;) {
        const SequenceItem& item = items[i];
        if (item.start > from) continue;
        if (item.index == NoTween) {
            if (to <= item.start && item.start < from && callbacks && !Call(seq, item.callback)) return;
            continue;
        }
        // The playhead is still past the end of this child, so it keeps its final value.
        if (item.end < to) continue;
        TweenRecord* child = Find(item.index, item.generation);
        if (!child || child->Has(Killed)) continue;
        ChildTo(*child, std::clamp(to - item.start, 0.0f, item.end - item.start), false, callbacks);
        if (seq.Has(Killed) || DiesWithLostChild(seq, *child)) return;
    }
}

// True means seq has just been killed and the caller must stop. A callback item counts as
// something left, so a sequence holding one outlives all its children.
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

// Moves a child to an absolute time counted over all its loops, in either direction. The child's
// delay plays no part, as AddItem has folded it into the item's start, and AddItem also rules out
// endless loops, so total is finite.
void TweenService::ChildTo(TweenRecord& child, float local, bool toEnd, bool callbacks) {
    const float d = CycleLength(child);
    const float total = d * static_cast<float>(child.Extra().loops);
    const float target = toEnd ? total : std::min(local, total);
    if (child.Has(IsSequence)) {
        if (!child.Has(Started) && !StartupSequence(child)) return;
        if (!FireStartOnce(child)) return;
        // A nested sequence has to cross its own items, so it is driven by the difference, which
        // is negative when the parent runs back.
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
    // Nothing moved, so no write and no onUpdate. The StartFired test lets the first visit through
    // even at time 0, so the start value gets written.
    if (child.Has(StartFired) && target == Elapsed(child)) return;
    const int oldDone = child.Extra().done;
    bool completes = false;
    // A zero-length child lands here, as its total is 0, so the division below has d > 0.
    // Completion is reported on arrival and not again while Completed stays set.
    if (target >= total) {
        completes = !child.Has(Completed);
        child.Extra().done = child.Extra().loops;
        child.position = d;
    } else {
        child.flags &= ~Completed;
        // With d = 2 and target 5 of 3 loops, done becomes 2 and position 1.
        child.Extra().done = static_cast<int32_t>(std::floor(target / d));
        child.position = target - static_cast<float>(child.Extra().done) * d;
    }
    // Running back lowers done; the clamp at 0 keeps onStepComplete from firing then.
    Notify(child, std::max(child.Extra().done - oldDone, 0), completes);
}

// Puts started children back to their start without callbacks, last item first. Started and
// StartFired stay set, so start values are not read again and onStart does not repeat. Children
// that have not started have written nothing and are skipped.
void TweenService::Rewind(TweenRecord& seq) {
    auto& items = seq.Extra().items;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].index == NoTween) continue;
        TweenRecord* child = Find(items[i].index, items[i].generation);
        if (!child || child->Has(Killed) || !child->Has(Started)) continue;
        if (child->Has(IsSequence)) Rewind(*child);
        // Has to be cleared before Apply, which shows the end of the previous cycle when position
        // is 0 and done is above 0.
        child->Extra().done = 0;
        child->position = 0;
        child->flags &= ~Completed;
        if (!child->Has(IsSequence) && !Apply(*child)) KillRecord(*child);
        if (DiesWithLostChild(seq, *child)) return;
    }
}

// Takes over a tween that has not started and fixes its place on the timeline. A 2 second child
// with 3 loops and a delay of 0.5, added at 1, covers 1.5 to 7.5.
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
    // Before the insertion, so the new item is not shifted along with the rest.
    if (shiftOthers) ShiftItems(seq, child->Extra().delay + length);
    // Nested makes Tick drop the child's own entry, leaving the parent to move it; DelayDone goes
    // with the delay that now sits in item.start.
    child->flags |= Nested | DelayDone;
    child->Extra().parent = seq.Extra().index;
    --_alive;
    SequenceItem item;
    item.start = time + child->Extra().delay;
    item.end = item.start + length;
    item.index = child->Extra().index;
    item.generation = child->generation;
    child->Extra().delay = 0;
    // Without the child's delay: added at 1 with a delay of 0.5, the item starts at 1.5 but 1 is
    // remembered.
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
    // Start and end coincide, and negative times are raised to 0, since a start below 0 could not
    // be crossed.
    item.start = item.end = std::max(time, 0.0f);
    item.callback = std::move(callback);
    seq.Extra().lastItemStart = item.start;
    seq.Extra().sequenceDuration = std::max(seq.Extra().sequenceDuration, item.start);
    InsertInStartOrder(seq.Extra().items, std::move(item));
}

// Moves all items by the same amount, which keeps their order valid without sorting again.
// Shifting a sequence of length 3 by 2 makes it 5 long.
void TweenService::ShiftItems(TweenRecord& seq, float by) {
    for (auto& item : seq.Extra().items) {
        item.start += by;
        item.end += by;
    }
    seq.Extra().lastItemStart += by;
    seq.Extra().sequenceDuration += by;
}

} // namespace engine
