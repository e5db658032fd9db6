#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The per-user, per-app directory that survives updates (SDL's preference path), created if missing.
/// Empty when the platform has none.
std::filesystem::path UserDataDirectory(const std::string& organisation, const std::string& app);

} // namespace engine
