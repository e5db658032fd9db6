/*
 * Looks for drag lists that win or lose a level by playing each one out through Replay. The play
 * count is never reset here, so all searches on one object share a single budget, and running out
 * gives the same empty result as finding nothing.
 */
#include "game/autoplay/DragSearch.h"

#include "game/autoplay/DragGesture.h"

#include <algorithm>
#include <string>
#include <unistd.h>

namespace game {

// A list begins with itself, and an empty prefix matches everything; {0, -180} matches {0, -180,
// 360} but not {0}.
bool DragSearch::BeginsWithAny(const std::vector<int>& drags, const std::set<std::vector<int>>& prefixes) {
    for (const std::vector<int>& prefix : prefixes)
        if (prefix.size() <= drags.size() && std::equal(prefix.begin(), prefix.end(), drags.begin()))
            return true;
    return false;
}

LevelPlay::Outcome DragSearch::Replay(const std::vector<int>& drags) {
    ++_plays;
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("bendrun-search-" + std::to_string(::getpid()));
    LevelPlay::Outcome outcome;
    {
        // The inner scope destroys the play before its save folder is removed.
        LevelPlay play(_setup.content, save, _setup.levelIndex, _setup.strengthLevel, _setup.seed);
        outcome = play.Run(drags);
    }
    std::filesystem::remove_all(save);
    return outcome;
}

std::optional<std::vector<int>> DragSearch::FindWin(const std::vector<int>& prefix,
                                                    const std::set<std::vector<int>>& avoid) {
    for (int drag : DragGesture::Candidates) {
        if (_plays >= _setup.playBudget) return std::nullopt;
        std::vector<int> drags = prefix;
        drags.push_back(drag);
        if (BeginsWithAny(drags, avoid)) continue;
        const LevelPlay::Outcome outcome = Replay(drags);
        if (outcome == LevelPlay::Outcome::Won) return drags;
        // With three stages, a three-drag play that merely continues is not extended.
        if (outcome == LevelPlay::Outcome::Continues && static_cast<int>(drags.size()) < _setup.stages)
            if (auto found = FindWin(drags, avoid)) return found;
    }
    return std::nullopt;
}

std::optional<std::vector<int>> DragSearch::FindLoss(const std::vector<int>& win) {
    for (std::size_t stage = 0; stage < win.size(); ++stage) {
        for (int drag : DragGesture::Candidates) {
            if (_plays >= _setup.playBudget) return std::nullopt;
            // For a win of {0, 180}, each {d} is tried before any {0, d}, so earlier stages come
            // first.
            std::vector<int> drags(win.begin(), win.begin() + static_cast<std::ptrdiff_t>(stage));
            drags.push_back(drag);
            if (Replay(drags) == LevelPlay::Outcome::Lost) return drags;
        }
    }
    return std::nullopt;
}

} // namespace game
