#pragma once

#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace bench {

/// A content folder of its own (removed with this object) holding the shipped game data with one level
/// made of the stages given (a JSON array of the level file's stages).
class LevelContent {
public:
    explicit LevelContent(const std::string& stages);
    ~LevelContent();
    LevelContent(const LevelContent&) = delete;
    LevelContent& operator=(const LevelContent&) = delete;

    const std::filesystem::path& root() const { return _root; }
    /// Where the game keeps its save record while it plays this content.
    std::filesystem::path saves() const { return _root / "save"; }

private:
    std::filesystem::path _root;
};

/// The level of the shipped stage with the most enemies, repeated `stages` times one stage length apart
/// along the run, as a long level lays its stages out.
class LargestStageContent : public LevelContent {
public:
    explicit LargestStageContent(int stages = 1);
};

/// Sets the game up in `world` on `content` and loads its main scene; throws what went wrong.
void LoadGame(engine::World& world, const LevelContent& content);

/// Plays the level set up in `world` (its main scene loaded) as a player does: waits for the level, taps
/// start, adds nine units to the crowd, and after a second on the menu camera sends the crowd along the
/// first stage's path. Returns as the crowd starts to run.
void StartRun(engine::World& world);

/// Frames until the crowd's front first touches an enemy of the first stage (at most 30 s of game time).
void RunUntilFirstHit(engine::World& world);

} // namespace bench
