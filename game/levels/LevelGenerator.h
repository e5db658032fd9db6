#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

/// Writes a content folder of levels that follow a difficulty curve: the stages grow in number and the
/// enemies in strength with the strength the coins of the levels before buy (LevelCurve), new mechanics
/// come one level at a time in the order of LevelMechanics::All, and each level is kept only once
/// LevelCheck proves it winnable and losable with a margin inside the band its place asks for. Every
/// choice comes from the seed and from the checks' results, so one seed gives the same files.
class LevelGenerator {
public:
    struct Setup {
        int count = 1;
        uint32_t seed = 1;
        std::filesystem::path out;
        /// Content folder whose levels come first (their mechanics count as known); empty for none.
        std::filesystem::path base;
        /// The game data whose economy the curve follows (and which `out` gets, with its level list).
        std::filesystem::path economy;
        int jobs = 1;
        /// Levels made for one place before the nearest to its band is kept.
        int attempts = 10;
        std::FILE* log = stdout;
    };

    /// The band of margins a level at `place` in the list (from 0) is kept in.
    static double LeastMargin(int place);
    static double MostMargin(int place);

    /// False with an `error` when the folder cannot be written or a level cannot be made.
    static bool Run(const Setup& setup, std::string& error);
};

} // namespace game
