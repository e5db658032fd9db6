// A level file: any text gives a checked level or a DataError; what is accepted stays inside its bounds.
#include "game/core/DataError.h"
#include "game/scenes/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    game::LevelFile level;
    try {
        level = game::LevelFile::Parse(std::string(reinterpret_cast<const char*>(bytes), size), "level.json");
    } catch (const game::DataError&) {
        return 0;
    }
    bool ok = !level.stages.empty();
    for (const auto& stage : level.stages) {
        for (const auto& line : stage.enemyLines) {
            ok &= !line.strengths.empty() && line.strengths.size() <= 100 && line.maxCheckDist >= 0;
            ok &= Finite(stage.position + line.position);
            for (int strength : line.strengths)
                ok &= strength >= 0 && strength <= 100000;
        }
        for (const auto& obstacle : stage.obstacles)
            ok &= Finite(stage.position + obstacle.position) && obstacle.size.x > 0 && obstacle.size.y > 0 &&
                  obstacle.size.z > 0;
        for (const auto& pickup : stage.pickups)
            ok &= Finite(stage.position + pickup.position) && pickup.add >= 0;
    }
    if (!ok) std::abort();
    return 0;
}
