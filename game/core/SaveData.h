#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace game {

/// The saved form of the player's progress.
struct SaveData {
    int currentLevelIndex = 0;
    int coinAmount = 0;
    int currentStrengthLevel = 0;

    /// Compact JSON, members in declaration order, no white space.
    std::string ToJson() const;
    /// Reads the members in any order; a missing member reads as 0, and so does one that is not a 32-bit
    /// whole number (it is named in `problems`); other members are ignored.
    static SaveData FromJson(const nlohmann::json& record, std::vector<std::string>* problems = nullptr);

    bool operator==(const SaveData&) const = default;
};

} // namespace game
