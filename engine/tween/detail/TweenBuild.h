#pragma once

#ifndef BENDRUN_OWN_ENGINE_TWEEN
#error "engine/tween/detail/ belongs to engine_tween: other modules use its public headers"
#endif

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenService;
struct TweenAccess;
struct TweenRecord;

/// What the tween module's own builders (transform shortcuts, punch, shake, path, jump) reach of the
/// service beyond its public face.
struct TweenBuild {
    /// A new tween of `access` towards `end`, tagged with `target`; the builder fills its record.
    static Tween Create(TweenService& service, const TweenAccess& access, const Vector4& end, float duration,
                        const TokenRef& target);
    /// The live record behind a handle, or nullptr.
    static TweenRecord* Find(TweenService& service, const Tween& tween);
};

} // namespace engine
