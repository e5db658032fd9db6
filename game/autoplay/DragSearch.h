#pragma once

#include "game/autoplay/LevelPlay.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace game {

/// A depth-first search over the candidate drags of a level's stages, each candidate tried by a play of
/// the level from its start (LevelPlay), within a budget of plays.
class DragSearch {
public:
    struct Setup {
        std::filesystem::path content;
        int levelIndex = 0;
        /// Stages of the level: the most drags a play needs.
        int stages = 1;
        int strengthLevel = 1;
        uint32_t seed = 1;
        int playBudget = 60;
    };

    explicit DragSearch(Setup setup) : _setup(std::move(setup)) {}

    /// Drags that complete the level and begin with `prefix`, skipping every play that begins with one of
    /// `avoid` (drags known to lose).
    std::optional<std::vector<int>> FindWin(const std::vector<int>& prefix,
                                            const std::set<std::vector<int>>& avoid = {});
    /// Drags that lose the level at the earliest stage that can be lost, reached along `win`.
    std::optional<std::vector<int>> FindLoss(const std::vector<int>& win);
    /// One play of `drags` from the level's start.
    LevelPlay::Outcome Replay(const std::vector<int>& drags);

    int plays() const { return _plays; }

    /// Whether `drags` begins with one of `prefixes`.
    static bool BeginsWithAny(const std::vector<int>& drags, const std::set<std::vector<int>>& prefixes);

private:
    Setup _setup;
    int _plays = 0;
};

} // namespace game
