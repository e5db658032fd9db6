#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace engine {
class World;
}

namespace game {

class ContentWatch;
class GameData;

/// Name of the scene at build index 0, which holds the managers, the crowd, the camera and the screens.
inline constexpr const char* MainSceneName = "Main";

/// Where the game reads and writes, and what it traces.
struct GameConfig {
    /// Folder with game_data.json and levels/<name>.json.
    std::filesystem::path dataRoot;
    /// Folder of the save file.
    std::filesystem::path saveDirectory;
    /// Receives the trace lines (not owned); none when empty.
    std::ostream* trace = nullptr;
    /// Frames between state lines of the trace; 0 writes none.
    int traceEvery = 0;
    /// Builds the developer panel into the screens.
    bool debugPanel = false;
    /// Reads the level files for every load and shows their problems on screen (not owned); none when
    /// empty.
    ContentWatch* watch = nullptr;
};

/// Prepares a world for the game: its services (the save store, the platform fronts and the game data,
/// read now), the execution orders of the main scene, the scenes (the main scene first, then the levels
/// at their build positions), and the game's instance values (GameInstances) for this world. Returns the
/// game data (owned by the world), or nullptr with an `error` naming the file and the field.
GameData* SetUpGame(engine::World& world, const GameConfig& config, std::string& error);

/// Reads every level file that the game data lists from `dataRoot`/levels; false with an `error` naming
/// the first file and field that is missing or malformed.
bool CheckLevelFiles(const GameData& data, const std::filesystem::path& dataRoot, std::string& error);

} // namespace game
