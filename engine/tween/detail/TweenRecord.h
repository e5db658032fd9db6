#pragma once

#ifndef BENDRUN_OWN_ENGINE_TWEEN
#error "engine/tween/detail/ belongs to engine_tween: other modules use its public headers"
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/ShortcutAccess.h"
#include "engine/tween/detail/FunctionSlot.h"
#include "engine/tween/detail/TweenAccess.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Storage behind the Tween handles, private to the tween module: the service and its own builders
// (transform shortcuts, punch, shake, path, jump) use it. Other modules build shortcuts through
// ShortcutAccess; game code uses Tween, Sequence, TweenService and the shortcuts.

namespace engine {

struct TweenRecord;

namespace tweenflags {
enum : uint32_t {
    Alive = 1u << 0,
    Killed = 1u << 1,
    Paused = 1u << 2,
    DelayDone = 1u << 3,
    Started = 1u << 4,
    StartFired = 1u << 5,
    Completed = 1u << 6,
    Nested = 1u << 7,
    Independent = 1u << 8,
    SpeedBased = 1u << 9,
    Relative = 1u << 10,
    PlayFrom = 1u << 11,
    FromValue = 1u << 12,
    Snapping = 1u << 13,
    AutoKill = 1u << 14,
    Yoyo = 1u << 15,
    IsSequence = 1u << 16,
    Callbacks = 1u << 17,
    /// A getter/setter float tween; cleared when a target is tagged.
    PlainFloat = 1u << 18,
};
}

inline constexpr uint32_t NoTween = 0xffffffffu;

/// Change from `start` to `end` Euler angles (degrees) the shortest way per axis; exactly 180 keeps its sign.
inline float ShortestAngle(float start, float end) {
    float change = std::fmod(end, 360.0f) - start;
    if (std::abs(change) > 180) change -= std::copysign(360.0f, change);
    return change;
}

/// The object a shortcut animates (a liveness record's target is its Object); only valid once the service
/// has checked that the target is alive.
template <typename T> T& TargetOf(TweenRecord& record);

/// One item of a sequence: a child tween or sequence, or a callback, over [start, end].
struct SequenceItem {
    float start = 0;
    float end = 0;
    uint32_t index = NoTween;
    uint32_t generation = 0;
    std::function<void()> callback;
};

/// Everything of a tween but what a running float tween touches per tick: its value, loop and target state,
/// callbacks, the getter, settings of the special kinds, sequence items.
struct alignas(64) TweenExtra {
    // What every start writes, together at the front.
    const TweenAccess* access = nullptr;
    float overshoot = DefaultOvershoot;
    int32_t loops = 1;
    /// Cycles finished.
    int32_t done = 0;
    float delay = 0;
    float elapsedDelay = 0;
    uint32_t index = 0;
    /// The sequence driving this tween, or NoTween at the top level.
    uint32_t parent = NoTween;
    /// What the tween animates: its tag for kill-by-target and its liveness check.
    TokenRef target;
    /// Before startup `change` holds the end value given; after it, end - start.
    Vector4 start{0};
    Vector4 change{0};
    FunctionSlot getter;
    /// A shortcut of another module: how it reads and writes its target.
    const ShortcutAccess* shortcut = nullptr;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::shared_ptr<const EaseCurve> curve;
    Vector4 fromValue{0};
    std::string property;
    /// Punch/shake offsets, path points, a look-at's point and up; their capacity stays with the slot.
    std::vector<Vector4> points;
    /// Punch/shake segment ends, a path's length table.
    std::vector<float> times;
    /// Path and jump settings, read by their builders.
    Vector4 settings{0};
    std::vector<SequenceItem> items;
    float sequenceDuration = 0;
    float lastItemStart = 0;
};

/// One pooled tween or sequence: one cache line, all that a running float tween touches per tick. The rest
/// lives in its TweenExtra, found through the chunk the record sits in.
struct alignas(64) TweenRecord {
    uint32_t generation = 0;
    uint32_t flags = 0;
    float duration = 0;
    /// Time within the current cycle.
    float position = 0;
    float timeScale = 1;
    Ease ease = Ease::Linear;
    uint8_t update = 0;
    /// Axis of an axis-constrained shortcut (0 = x).
    uint8_t axis = 0;
    /// The x of start and change, copied at startup for the frame loop.
    float startX = 0;
    float changeX = 0;
    FunctionSlot setter;

    TweenExtra& Extra() const;
    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    void Set(uint32_t flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
};

/// The pool's unit: records and their extras side by side, aligned to the size of the record array so a
/// record finds its extra from its own address.
struct TweenChunk {
    static constexpr uint32_t Bits = 10;
    static constexpr uint32_t Size = 1u << Bits;
    static constexpr std::size_t Alignment = Size * sizeof(TweenRecord);
    TweenRecord records[Size];
    TweenExtra extras[Size];
};
struct alignas(TweenChunk::Alignment) AlignedTweenChunk : TweenChunk {};
static_assert(sizeof(TweenRecord) == 64);

inline TweenExtra& TweenRecord::Extra() const {
    const auto address = reinterpret_cast<std::uintptr_t>(this);
    const std::uintptr_t base = address & ~(TweenChunk::Alignment - 1);
    auto* chunk = reinterpret_cast<AlignedTweenChunk*>(base);
    return chunk->extras[(address - base) / sizeof(TweenRecord)];
}

template <typename T> T& TargetOf(TweenRecord& record) {
    return *static_cast<T*>(static_cast<Object*>(record.Extra().target.target()));
}

/// The transform a transform shortcut moves: it is tagged with the transform's object.
inline Transform& TransformOf(TweenRecord& record) {
    return TargetOf<GameObject>(record).transform();
}

namespace tweenaccess {

/// A tweenable value (float, int, Vector2..4) in the record's four components.
template <typename T> Vector4 Pack(const T& value) {
    Vector4 packed{0};
    if constexpr (std::is_arithmetic_v<T>)
        packed.x = static_cast<float>(value);
    else
        for (int i = 0; i < T::length(); ++i)
            packed[i] = value[i];
    return packed;
}

} // namespace tweenaccess

} // namespace engine
