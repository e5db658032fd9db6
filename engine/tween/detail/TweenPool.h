#pragma once

#ifndef BENDRUN_OWN_ENGINE_TWEEN
#error "engine/tween/detail/ belongs to engine_tween: other modules use its public headers"
#endif

#include "engine/tween/detail/TweenRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// The records behind the Tween handles, in chunks that never move, so a record's address holds for its
/// whole life. A freed record's generation grows, so handles to it read inactive.
class TweenPool {
public:
    TweenPool() = default;
    /// Releases what live records still hold, without callbacks.
    ~TweenPool();
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    TweenRecord& RecordAt(uint32_t index) {
        return _chunks[index >> TweenChunk::Bits]->records[index & (TweenChunk::Size - 1)];
    }
    /// The live record at `index` with `generation`, or nullptr.
    TweenRecord* Find(uint32_t index, uint32_t generation) {
        if (index >= _capacity) return nullptr;
        TweenRecord& record = RecordAt(index);
        return record.generation == generation && record.Has(tweenflags::Alive) ? &record : nullptr;
    }
    /// Index of a free record, growing the pool by a chunk when none is left.
    uint32_t Take() {
        if (_free.empty()) Grow();
        const uint32_t index = _free.back();
        _free.pop_back();
        return index;
    }
    /// Clears what `record` holds and gives it back.
    void Release(TweenRecord& record);
    /// Records in the pool, free or not.
    uint32_t capacity() const { return _capacity; }

private:
    void Grow();

    std::vector<std::unique_ptr<AlignedTweenChunk>> _chunks;
    uint32_t _capacity = 0;
    std::vector<uint32_t> _free;
};

} // namespace engine
