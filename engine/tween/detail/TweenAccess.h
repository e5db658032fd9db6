#pragma once

#ifndef BENDRUN_OWN_ENGINE_TWEEN
#error "engine/tween/detail/ belongs to engine_tween: other modules use its public headers"
#endif

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

struct TweenRecord;

/// How one kind of tween reads, writes and measures its value. One static table per kind.
struct TweenAccess {
    /// Reads the current value; false when the target is gone.
    bool (*read)(TweenRecord& record, Vector4& value);
    /// Writes a value; false when the target is gone.
    bool (*write)(TweenRecord& record, const Vector4& value);
    /// Frees what the kind keeps in the record's function slots (nullptr: nothing).
    void (*release)(TweenRecord& record) = nullptr;
    /// Value at eased fraction `eased` (nullptr: start + change * eased).
    Vector4 (*evaluate)(TweenRecord& record, float eased) = nullptr;
    /// Once at startup, after the start value is read (nullptr: nothing); false kills the tween.
    bool (*startup)(TweenRecord& record) = nullptr;
    /// Length of the change for speed-based durations (nullptr: Euclidean over `components`).
    float (*length)(TweenRecord& record) = nullptr;
    /// Components that are tweened, snapped and measured (1..4).
    uint8_t components = 1;
    /// Euler angles in degrees: the change goes the shortest way round.
    bool rotation = false;
    /// The kind eases by itself (punch, shake): `evaluate` gets the plain time fraction and the tween's
    /// ease is ignored.
    bool ownEase = false;
    /// The setter slot holds a std::function<void(float)> taking x: the frame loop calls it directly.
    bool floatSetter = false;
};

} // namespace engine
