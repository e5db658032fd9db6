/*
 * Writes the player's progress as a small JSON text and reads it back member by member. Reading
 * starts from a default record and overwrites a field only when its member passes the checks, so
 * one bad member does not cost the others.
 */
#include "game/core/SaveData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace game {

std::string SaveData::ToJson() const {
    return "{\"currentLevelIndex\":" + std::to_string(currentLevelIndex) +
           ",\"coinAmount\":" + std::to_string(coinAmount) +
           ",\"currentStrengthLevel\":" + std::to_string(currentStrengthLevel) + "}";
}

SaveData SaveData::FromJson(const nlohmann::json& record, std::vector<std::string>* problems) {
    SaveData data;
    auto read = [&](const char* key, int& out) {
        const auto found = record.find(key);
        const char* problem = "is missing";
        if (found != record.end()) {
            problem = "is not a whole number";
            if (found->is_number_integer()) {
                // Unsigned values are capped at INT64_MAX before the conversion, which would
                // otherwise wrap: 18446744073709551615 would turn into -1 and pass the range check
                // below.
                const int64_t value = found->is_number_unsigned()
                                          ? int64_t(std::min<uint64_t>(found->get<uint64_t>(), INT64_MAX))
                                          : found->get<int64_t>();
                if (value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max()) {
                    out = static_cast<int>(value);
                    return;
                }
                problem = "lies beyond the 32-bit range";
            }
        }
        if (problems)
            problems->push_back("member '" + std::string(key) + "' " + problem + "; it reads as " +
                                std::to_string(out));
    };
    // A record that is not an object, null included, gives the defaults and adds nothing to
    // `problems`.
    if (!record.is_object()) return data;
    read("currentLevelIndex", data.currentLevelIndex);
    read("coinAmount", data.coinAmount);
    read("currentStrengthLevel", data.currentStrengthLevel);
    return data;
}

} // namespace game
