#pragma once

#include "game/levels/LevelCheck.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// Checks every level of a content folder in list order, each at the strength the curve expects after
/// the levels before it (LevelCurve), and prints a line per level: passed or why not, the margin, the
/// mechanics and the play time. With `writeProofs` each level that passes gets its proof written.
class ContentCheck {
public:
    struct Setup {
        std::filesystem::path content;
        int jobs = 1;
        bool writeProofs = false;
        std::FILE* out = stdout;
        /// Shows which level is being checked, rewritten in place (for a terminal).
        bool progress = false;
    };

    /// One level's verdict.
    struct Level {
        std::string name;
        int strengthLevel = 1;
        int strength = 0;
        /// Why the file could not be read; empty when it was.
        std::string malformed;
        LevelCheck::Result result;
        std::vector<std::string> mechanics;

        bool passed() const { return malformed.empty() && result.passed(); }
        /// The line printed for the level.
        std::string Line() const;
    };

    /// Checks the folder; false when its game data cannot be read (`error` says why).
    bool Run(const Setup& setup, std::string& error);

    const std::vector<Level>& levels() const { return _levels; }
    bool allPassed() const;

    /// Checks one level at a curve's strength: reads the file, searches it and names its mechanics.
    static Level CheckLevel(const std::filesystem::path& content, int levelIndex, const std::string& name,
                            int strengthLevel, int strength, int jobs);

private:
    std::vector<Level> _levels;
};

} // namespace game
