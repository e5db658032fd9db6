#pragma once

#include "game/levels/LevelProof.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The stored proofs of a content folder against its levels: which proofs still stand for the data as it
/// is, and a replay of those that do. The curve's strength for each level comes from the coins the
/// stored wins before it collect, so no level is played to find it.
class ProofCheck {
public:
    enum class State { Current, Missing, Stale };

    struct Level {
        std::string name;
        int index = 0;
        int stages = 0;
        /// The curve's expectation at this place, and the crowd's strength there.
        int strengthLevel = 1;
        int strength = 0;
        std::string hash;
        State state = State::Missing;
        /// Why the proof is missing or stale, or why the level's file cannot be read.
        std::string why;
        std::optional<LevelProof> proof;
    };

    /// Reads the folder's game data, levels and proofs; false with an `error` when the game data cannot be
    /// read.
    bool Read(const std::filesystem::path& content, std::string& error);
    const std::vector<Level>& levels() const { return _levels; }

    /// Plays a current proof's win and loss from the level's start (the drags they begin with once, the
    /// loss going on from there in a copy of the game); empty when both end as proven,
    /// otherwise what went differently.
    std::string Replay(const Level& level) const;

    /// The command that checks the folder and writes its proofs anew.
    std::string RegenerateCommand() const;

private:
    std::filesystem::path _content;
    std::vector<Level> _levels;
};

} // namespace game
