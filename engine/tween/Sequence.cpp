/*
 * Turns the building calls of a sequence into start times on its record and hands the items to the
 * tween service. Two values in the record steer placement: the current total duration, where
 * appended items go, and the start of the latest item, where joined ones go. Calls on a handle
 * without a record change nothing, and each returns the sequence for chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenService.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenRecord* record = Record())
        service()->AddItem(*record, record->Extra().sequenceDuration, tween, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenRecord* record = Record())
        service()->AddItem(*record, record->Extra().lastItemStart, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    // A negative time is raised to 0, so an item cannot start before the sequence does.
    if (TweenRecord* record = Record()) service()->AddItem(*record, std::max(time, 0.0f), tween, false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (TweenRecord* record = Record()) service()->AddItem(*record, 0, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // No item is stored; only the two placement values move, and only before the start. After a 2
    // second sequence, an interval of 1 sets the last start to 2 and the duration to 3, so Join
    // places at 2 and Append at 3. The start must be saved before the duration grows.
    if (TweenRecord* record = Record(); record && !record->Has(tweenflags::Started)) {
        record->Extra().lastItemStart = record->Extra().sequenceDuration;
        record->Extra().sequenceDuration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    // Negative seconds count as 0, so items are not moved towards an earlier time.
    if (TweenRecord* record = Record(); record && !record->Has(tweenflags::Started))
        service()->ShiftItems(*record, std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenRecord* record = Record())
        service()->AddCallback(*record, record->Extra().sequenceDuration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (TweenRecord* record = Record()) service()->AddCallback(*record, time, std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (TweenRecord* record = Record()) service()->AddCallback(*record, 0, std::move(callback));
    return *this;
}

} // namespace engine
