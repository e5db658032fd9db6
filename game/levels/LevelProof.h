#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// What a level's check proved, kept beside the level as proofs/<name>.json: drags that win it and drags
/// that lose it from a first install at the strength the curve expects, with the hash of what they were
/// proven on. A replay of both shows the level still plays as proven; a changed hash asks for a new check.
struct LevelProof {
    std::string level;
    /// ContentHash of the level file and the crowd's strength at `strengthLevel`.
    std::string hash;
    /// The shop's level the drags were played at: the curve's expectation for this place in the list.
    int strengthLevel = 1;
    /// One horizontal drag in screen pixels per stage (DragGesture), from the level's start.
    std::vector<int> win;
    std::vector<int> loss;
    /// Coins the win collects before the level-complete multiplier.
    int coins = 0;
    /// Game seconds from the start tap to the level complete, on the win.
    double playTime = 0;
    /// Share of the candidate drags that get through the win's hardest stage.
    double margin = 0;

    /// The proof's file for the level `name` of a content folder.
    static std::filesystem::path File(const std::filesystem::path& content, const std::string& name);
    /// Throws a DataError naming the file and the field.
    static LevelProof Load(const std::filesystem::path& file);
    /// The text Save writes.
    std::string Text() const;
    /// False when the file could not be written.
    bool Save(const std::filesystem::path& file) const;

    /// FNV-1a (64 bits, hex) of the level file's bytes and the strength its drags were played at.
    static std::string ContentHash(const std::string& levelText, int strength);
};

} // namespace game
