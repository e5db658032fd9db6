// The authored game data: any text gives a checked asset or an error naming the file.
#include "game/core/GameData.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// A broken rule ends in abort, which the fuzzer reports as a crash; a rejected input with a proper
// error is a normal result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string error;
    const auto data = game::GameData::ParseAsset(std::string(reinterpret_cast<const char*>(bytes), size),
                                                 "game_data.json", error);
    if (!data) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (error.rfind("game_data.json: ", 0) != 0) std::abort();
        return 0;
    }
    bool ok = !data->Levels.empty() && data->currentLevelIndex >= 0 &&
              data->currentLevelIndex < static_cast<int>(data->Levels.size()) &&
              data->defaultStrengthPrice > 0 && data->strengthPriceMultiplier > 0 &&
              data->currentStrength >= 0 && data->currentStrength <= 100;
    // A slash or ".." would let a name used in a path lead out of its folder.
    for (const auto& level : data->Levels)
        ok &= !level.name.empty() && level.name.find('/') == std::string::npos && level.name != "..";
    if (!ok) std::abort();
    return 0;
}
