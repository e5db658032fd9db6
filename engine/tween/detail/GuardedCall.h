#pragma once

#ifndef BENDRUN_OWN_ENGINE_TWEEN
#error "engine/tween/detail/ belongs to engine_tween: other modules use its public headers"
#endif

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace engine {

/// Runs a user function of a tween (getter, setter, callback), logging what it throws as `what` failing;
/// false when it threw. Always inlined: it wraps the setter of the frame loop.
template <typename F> [[gnu::always_inline]] inline bool GuardedCall(Log& log, const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        log.Error(std::string(what) + " failed: " + error.what());
    } catch (...) {
        log.Error(std::string(what) + " failed");
    }
    return false;
}

} // namespace engine
