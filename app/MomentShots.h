#pragma once

#include "engine/core/WorldSystem.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class GlRenderSystem;
}

namespace app {

/// Keeps a picture of each moment of play as a PNG in a folder: the menu when it takes the start tap, every
/// run a second after the crowd sets off, and the level-complete or game-over screen once it offers its
/// button. For a run with nobody watching; the files are numbered in the order of play
/// (`01-menu.png`, `02-stage-1.png`, ...).
class MomentShots : public engine::WorldSystem {
public:
    /// Game seconds between the crowd setting off and its picture.
    static constexpr double RunShotDelay = 1.0;

    /// The folder must exist; `renderer` draws only the frames that are kept.
    MomentShots(std::filesystem::path directory, engine::GlRenderSystem& renderer);

    void Input(engine::World& world) override;
    void Render(engine::World& world) override;
    /// Writes the picture asked for in an earlier frame; for the end of the run.
    void WritePending();

    const std::filesystem::path& directory() const { return _directory; }
    int shotsWritten() const { return _written; }
    /// The reason the latest picture could not be written; empty when all were.
    const std::string& failure() const { return _failure; }

private:
    /// Asks for the frame about to be drawn, to be written under `name`.
    void Take(std::string name);
    /// True in the first frame in which the named button takes a tap again.
    bool Offered(engine::World& world, std::string_view button, bool& shown);

    std::filesystem::path _directory;
    engine::GlRenderSystem& _renderer;
    std::string _pending;
    /// The pending picture is drawn after this frame's Render hook, so it is written in the next one.
    bool _requestedThisFrame = false;
    int _written = 0;
    std::string _failure;
    bool _menuShown = false;
    bool _claimShown = false;
    bool _retryShown = false;
    bool _moving = false;
    /// Game time of the current run's picture; negative when none is due.
    double _runShotAt = -1;
    int _stage = 0;
};

} // namespace app
