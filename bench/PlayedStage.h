#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace bench {

/// A content folder of its own (removed with this object) holding one level: the shipped stage with the
/// most enemies, repeated `stages` times one stage length apart along the run, as a long level lays its
/// stages out.
class LargestStageContent {
public:
    explicit LargestStageContent(int stages = 1);
    ~LargestStageContent();
    LargestStageContent(const LargestStageContent&) = delete;
    LargestStageContent& operator=(const LargestStageContent&) = delete;

    const std::filesystem::path& root() const { return _root; }
    /// Where the game keeps its save record while it plays this content.
    std::filesystem::path saves() const { return _root / "save"; }

private:
    std::filesystem::path _root;
};

/// Plays the level set up in `world` (its main scene loaded) as a player does: waits for the level, taps
/// start, adds nine units to the crowd, and after a second on the menu camera sends the crowd along the
/// first stage's path. Returns as the crowd starts to run.
void StartRun(engine::World& world);

/// Frames until the crowd's front first touches an enemy of the first stage (at most 30 s of game time).
void RunUntilFirstHit(engine::World& world);

} // namespace bench
