#pragma once

#include <string>

namespace game {

/// Names of the level progression events.
struct EventKeyData {
    static inline const std::string LevelStartKey = "level_start";
    static inline const std::string LevelCompleteKey = "level_complete";
    static inline const std::string LevelFailKey = "level_fail";
};

} // namespace game
