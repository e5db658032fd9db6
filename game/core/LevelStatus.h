#pragma once

#include <cstdint>

namespace game {

/// Progress of a level, as reported to analytics.
enum class LevelStatus : int32_t { FAIL = 0, START = 1, COMPLETE = 2 };

} // namespace game
