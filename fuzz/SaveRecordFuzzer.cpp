// The save record as the game reads it at start-up: any bytes in the file give values inside their
// documented ranges and a price above 0.
#include "engine/core/Log.h"
#include "engine/platform/SaveStore.h"
#include "game/core/GameData.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Two levels, so the only valid level indices are 0 and 1, as the range check below expects.
const char* Asset = R"({
  "Levels": [ { "name": "One", "levelIndex": 1 }, { "name": "Two", "levelIndex": 2 } ],
  "strengthColor": [ { "time": 0, "color": [0, 1, 0] } ],
  "coinAddAmount": 5, "currentStrength": 5, "strengthAddAmount": 10,
  "strengthPriceMultiplier": 2, "defaultStrengthPrice": 100
})";

// The order of the fields matters: the store is built from the directory and the log, and the data
// bound to both is destroyed before them.
struct Reader {
    // The process id keeps fuzzers running side by side out of each other's save files.
    fs::path directory = fs::temp_directory_path() / ("bendrun-fuzz-save-" + std::to_string(::getpid()));
    engine::Log log;
    engine::SaveStore store{directory, log};
    std::unique_ptr<game::GameData> data;

    Reader() {
        // The folder must exist before an input can be written into it, since opening a file
        // stream creates no folders.
        fs::create_directories(directory);
        std::string error;
        data = game::GameData::ParseAsset(Asset, "asset", error);
        if (!data) std::abort();
        data->Bind(store, log);
    }
    ~Reader() { fs::remove_all(directory); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Reader reader;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Init reads it; truncating drops the tail of a longer earlier input.
    std::ofstream(reader.store.PathOf(game::GameData::SaveKey), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // The reader lives as long as the process, so messages would otherwise pile up from input to
    // input.
    reader.log.Clear();
    game::GameData& data = *reader.data;
    data.Init();
    const bool inRange = data.currentLevelIndex >= 0 && data.currentLevelIndex < 2 && data.coinAmount >= 0 &&
                         data.coinAmount <= game::GameData::MaxCoins && data.currentStrengthLevel >= 1 &&
                         data.currentStrengthLevel <= data.MaxStrengthLevel() &&
                         data.currentStrengthPrice > 0 && data.currentStrength >= 0 &&
                         data.currentStrength <= 100;
    if (!inRange) std::abort();
    return 0;
}
