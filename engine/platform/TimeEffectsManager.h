#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The feedback-effects package's time manager: applies the time-scale effects that feedback sets ask
/// for, only while it is enabled (the component's enabled flag).
class TimeEffectsManager : public Component {};

} // namespace engine
