#include "game/core/SaveData.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace game {

std::string SaveData::ToJson() const {
    return "{\"currentLevelIndex\":" + std::to_string(currentLevelIndex) +
           ",\"coinAmount\":" + std::to_string(coinAmount) +
           ",\"currentStrengthLevel\":" + std::to_string(currentStrengthLevel) + "}";
}

SaveData SaveData::FromJson(const nlohmann::json& record, std::vector<std::string>* problems) {
    auto read = [&](const char* key) {
        const auto found = record.find(key);
        if (found == record.end()) return 0;
        if (found->is_number_integer()) {
            const int64_t value = found->is_number_unsigned()
                                      ? int64_t(std::min<uint64_t>(found->get<uint64_t>(), INT64_MAX))
                                      : found->get<int64_t>();
            if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
                return static_cast<int>(value);
        }
        if (problems) problems->push_back(key);
        return 0;
    };
    SaveData data;
    if (!record.is_object()) return data;
    data.currentLevelIndex = read("currentLevelIndex");
    data.coinAmount = read("coinAmount");
    data.currentStrengthLevel = read("currentStrengthLevel");
    return data;
}

} // namespace game
