/*
 * Recycles tween records by index. Grow adds a whole chunk and lists its slots as free, while
 * Release empties a record and puts its index at the back of the free list, so the slot freed last
 * is the next one taken.
 */
#include "engine/tween/detail/TweenPool.h"

namespace engine {

using namespace tweenflags;

TweenPool::~TweenPool() {
    for (uint32_t i = 0; i < _capacity; ++i) {
        TweenRecord& record = RecordAt(i);
        if (record.Has(Alive) && record.Extra().access && record.Extra().access->release)
            record.Extra().access->release(record);
    }
}

void TweenPool::Grow() {
    auto chunk = std::make_unique<AlignedTweenChunk>();
    // Pushed from high to low because Take pops the back: the first chunk hands out 0, then 1, and
    // so on up to 1023.
    for (uint32_t i = TweenChunk::Size; i-- > 0;) {
        chunk->extras[i].index = _capacity + i;
        _free.push_back(_capacity + i);
    }
    _chunks.push_back(std::move(chunk));
    _capacity += TweenChunk::Size;
}

void TweenPool::Release(TweenRecord& record) {
    TweenExtra& extra = record.Extra();
    // The release hook gets the record before anything in it is cleared, so it can still read the
    // target and flags.
    if (extra.access && extra.access->release) extra.access->release(record);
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
    extra.target = TokenRef();
    extra.access = nullptr;
    record.flags = 0;
    ++record.generation;
    _free.push_back(extra.index);
}

} // namespace engine
