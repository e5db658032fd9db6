#pragma once

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "game/scenes/LevelFile.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine {
class Log;
class Text;
} // namespace engine

namespace game {

/// Live reload for level authors (`--content DIR --watch`): every level load reads its file again, and a
/// file that changes while the menu shows reloads the level at once; the save stays as it is. A file that
/// became malformed is reported in the log and on screen, and the last good version is played.
class ContentWatch : public engine::WorldSystem {
public:
    /// Real seconds between two looks at the loaded level's file.
    static constexpr double PollEvery = 0.5;

    ContentWatch(std::filesystem::path dataRoot, engine::Log& log);

    /// The level `name` as its file reads now, or its last good version when the file cannot be read
    /// (reported). Throws the DataError when there has been no good version yet.
    LevelFile Read(const std::string& name);

    /// Where problems show on screen; set when the main scene is built.
    engine::Handle<engine::Text> banner;

    void Input(engine::World& world) override;

private:
    struct Version {
        std::filesystem::file_time_type stamp;
        LevelFile good;
        bool hasGood = false;
    };

    std::filesystem::path File(const std::string& name) const;
    std::filesystem::file_time_type Stamp(const std::string& name) const;
    void Show(const std::string& text);

    std::filesystem::path _dataRoot;
    engine::Log& _log;
    std::map<std::string, Version> _versions;
    double _nextPoll = 0;
};

} // namespace game
