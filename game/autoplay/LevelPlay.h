#pragma once

#include "engine/core/World.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace game {

/// One play of a level from its start in a world of its own, with one drag per stage played through
/// injected pointer events. The level's progress record is written to `saveDirectory` first. Its world is
/// in play while it is set up, runs and ends, so the world that was in play sees none of it.
class LevelPlay {
public:
    enum class Outcome { Won, Lost, Continues, Stuck };

    /// Game seconds a stage may take before the play counts as stuck.
    static constexpr double StageLimit = 40;
    /// Real seconds the menu may take to offer its start button.
    static constexpr double MenuLimit = 10;

    /// Throws std::runtime_error when the content cannot be read.
    LevelPlay(const std::filesystem::path& content, const std::filesystem::path& saveDirectory,
              int levelIndex, int strengthLevel, uint32_t seed);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    /// Where the crowd stands after a play: its units, their strength and the coins of the level so far.
    struct Standing {
        int units = 0;
        int strength = 0;
        int coins = 0;
    };

    /// Draws one path per entry of `drags`, each once the stage takes input, and lets each run end.
    Outcome Run(const std::vector<int>& drags);
    /// Draws the path of the stage waiting for input and lets its run end.
    Outcome Play(int drag);

    Standing standing() const;
    /// Whether the last path drawn was hooked (its middle point held at its limit on release).
    bool lastPathHooked() const { return _hooked; }
    /// Game seconds since the start tap.
    double playTime() const;
    engine::World& world() { return *_world; }

    /// Ends every later wait once the world has run `frames` more frames, so a play can be cut short; Run
    /// then reports what the level reached by then.
    void LimitFrames(uint64_t frames) { _frameLimit = _world->time.frameCount() + frames; }

    /// Whether the game shows the input surface that takes drags.
    static bool InputShown();

private:
    template <typename F> bool WaitFor(F done, double seconds = StageLimit);
    void Drag(int pixels);
    static bool ActivePathHooked();

    std::unique_ptr<engine::World> _world;
    engine::Connections _hubEvents;
    uint64_t _frameLimit = 0;
    int _runs = 0;
    double _startTime = 0;
    bool _hooked = false;
    bool _lost = false;
    bool _won = false;
};

} // namespace game
