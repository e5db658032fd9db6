#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The per-user, per-app directory that survives updates (SDL's preference path), created if missing.
/// Empty when the platform has none.
std::filesystem::path UserDataDirectory(const std::string& organisation, const std::string& app);

/// Makes sure that saves can go to `directory`: creates it if missing and writes and removes a probe file
/// in it. Empty when it can be used, otherwise what is wrong, naming the directory and the reason.
std::string PrepareDataDirectory(const std::filesystem::path& directory);

} // namespace engine
