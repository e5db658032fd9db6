#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace game {

/// The saved form of the player's progress; the defaults are the first-install values.
struct SaveData {
    int currentLevelIndex = 0;
    int coinAmount = 0;
    int currentStrengthLevel = 1;

    /// Compact JSON, members in declaration order, no white space.
    std::string ToJson() const;
    /// Reads the members in any order; a member that is missing or not a 32-bit whole number reads as its
    /// first-install value and is described in `problems`; other members are ignored.
    static SaveData FromJson(const nlohmann::json& record, std::vector<std::string>* problems = nullptr);

    bool operator==(const SaveData&) const = default;
};

} // namespace game
