/*
 * Loads levels from disk and remembers, per name, the file's time and the last version that
 * parsed. Read fills that record; Input polls it against the loaded level's file and restarts the
 * level when the time differs.
 */
#include "game/scenes/ContentWatch.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonNames.h"
#include "game/core/DataError.h"
#include "game/core/LevelManager.h"
#include "game/input/ButtonTap.h"

namespace game {

ContentWatch::ContentWatch(std::filesystem::path dataRoot, engine::Log& log)
    : _dataRoot(std::move(dataRoot)), _log(log) {}

std::filesystem::path ContentWatch::File(const std::string& name) const {
    return _dataRoot / "levels" / (name + ".json");
}

std::filesystem::file_time_type ContentWatch::Stamp(const std::string& name) const {
    std::error_code missing;
    const auto stamp = std::filesystem::last_write_time(File(name), missing);
    // An unreadable time becomes the minimum, so a file that vanishes or returns also counts as
    // changed.
    return missing ? std::filesystem::file_time_type::min() : stamp;
}

LevelFile ContentWatch::Read(const std::string& name) {
    Version& version = _versions[name];
    // Taken before loading, so a save made during the read still shows as newer at the next poll.
    // It is kept on failure too.
    version.stamp = Stamp(name);
    try {
        LevelFile level = LevelFile::Load(File(name));
        if (version.hasGood) _log.Info("Level " + name + " read again from " + File(name).string());
        version.good = level;
        version.hasGood = true;
        Show("");
        return level;
    } catch (const DataError& failure) {
        if (!version.hasGood) throw;
        _log.Error(std::string(failure.what()) + "; playing its last good version");
        Show(std::string(failure.what()) + " (playing the last good version)");
        return version.good;
    }
}

void ContentWatch::Show(const std::string& text) {
    if (engine::Text* shown = banner.Get()) shown->text = text;
}

void ContentWatch::Input(engine::World& world) {
    // Real time keeps the polling going whatever the game's time scale.
    if (world.time.realtimeSinceStartup() < _nextPoll) return;
    _nextPoll = world.time.realtimeSinceStartup() + PollEvery;
    LevelManager* levels = LevelManager::instance.Get();
    if (!levels) return;
    const auto version = _versions.find(levels->loadedLevelName);
    // Any difference counts, so a restored older file reloads as well.
    if (version == _versions.end() || Stamp(version->first) == version->second.stamp) return;
    // In play the change waits for the next level load; on the menu the level is loaded again now.
    if (ButtonTap::Reachable(world, ButtonNames::StartButton)) {
        // Stored before the restart so that one change causes one restart. During play it is left
        // old, and the change is still noticed on the menu.
        version->second.stamp = Stamp(version->first);
        levels->RestartLevel();
    }
}

} // namespace game
