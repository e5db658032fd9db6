#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

/// The whole text of a file the game was pointed at (game data, a level, an input script). Nothing when it
/// is not a readable plain file, with `problem` saying why: "is a directory", "is not a regular file", or
/// "cannot be read: <the system's reason>" (a missing file, a name too long).
std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& problem);
/// The whole text of a file, or nothing at all when it cannot be read (for tools whose later checks name
/// what is wrong with the content).
std::string ReadDataFileText(const std::filesystem::path& file);

} // namespace game
