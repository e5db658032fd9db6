// A level file: any text gives a checked level or a DataError; what is accepted stays inside its bounds,
// and a few seconds of play of it end (a level that stalls a frame or grows without bound is found by the
// fuzzer's time and memory limits).
#include "game/autoplay/DragGesture.h"
#include "game/autoplay/LevelPlay.h"
#include "game/core/DataError.h"
#include "game/scenes/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool Within(const engine::Vector3& v, float limit) {
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

/// A content folder of one level, "Fuzz", in the fuzzer's own scratch folder.
const fs::path& Content() {
    static const fs::path folder = [] {
        const fs::path root =
            fs::temp_directory_path() / ("bendrun-fuzz-level-" + std::to_string(::getpid()));
        fs::create_directories(root / "levels");
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("bendrun-fuzz-level-" + std::to_string(::getpid())),
                           ignored);
        });
        std::ofstream(root / "game_data.json")
            << R"({"Levels":[{"name":"Fuzz","levelIndex":1}],"strengthColor":[{"time":0,"color":[1,1,1]}],)"
               R"("coinAddAmount":5,"currentStrength":5,"strengthAddAmount":5,"strengthPriceMultiplier":2,)"
               R"("defaultStrengthPrice":100})";
        return root;
    }();
    return folder;
}

/// Frames of play after the start tap: a drag, and the run it starts.
constexpr uint64_t PlayFrames = 90;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    game::LevelFile level;
    try {
        level = game::LevelFile::Parse(text, "level.json");
    } catch (const game::DataError&) {
        return 0;
    }
    bool ok = !level.stages.empty() && level.stages.size() <= 20;
    for (const auto& stage : level.stages) {
        ok &= Within(stage.position, 10000);
        for (const auto& line : stage.enemyLines) {
            ok &= !line.strengths.empty() && line.strengths.size() <= 100 && line.maxCheckDist >= 0;
            ok &= Within(line.position, 1000);
            for (int strength : line.strengths)
                ok &= strength >= 0 && strength <= 100000;
        }
        for (const auto& obstacle : stage.obstacles)
            ok &= Within(obstacle.position, 1000) && obstacle.size.x > 0 && obstacle.size.y > 0 &&
                  obstacle.size.z > 0;
        for (const auto& pickup : stage.pickups)
            ok &= Within(pickup.position, 1000) && pickup.add >= 0 && pickup.add <= 100;
    }
    if (!ok) std::abort();

    std::ofstream(Content() / "levels" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
    game::LevelPlay play(Content(), Content() / "save", 0, 1, 1);
    play.LimitFrames(PlayFrames);
    play.Run({game::DragGesture::Candidates[2]});
    return 0;
}
