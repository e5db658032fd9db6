#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The per-user, per-app directory that survives updates (SDL's preference path), created if missing.
/// Empty when the platform has none.
std::filesystem::path UserDataDirectory(const std::string& organisation, const std::string& app);

/// The platform the game runs on; some SDK steps happen only on phones.
enum class Platform { Desktop, Android, IPhone };
Platform CurrentPlatform();

} // namespace engine
