#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <iosfwd>

namespace engine {
class Canvas;
}

namespace game {

class GameFlowManager;
class InputManager;
class LevelManager;
class PlayerManager;

/// Writes a trace of a run as JSON lines: one line per raised game or level event and per button click, with
/// the play state as it stood when the event was raised (before its handlers ran), and with `every` > 0 a
/// state line every `every` frames. Its creation must come before the hub's, so that its handlers run first
/// and the lines come in the order the events were raised. The fields are listed in the README.
class GameTrace : public engine::Component {
public:
    /// Where lines go (not owned); nothing is written without one.
    std::ostream* output = nullptr;
    /// Frames between state lines; 0 writes none.
    int every = 0;
    engine::Handle<GameFlowManager> hub;
    engine::Handle<LevelManager> levelManager;
    engine::Handle<InputManager> input;
    engine::Handle<PlayerManager> crowd;
    /// Its button clicks become "click" lines.
    engine::Handle<engine::Canvas> canvas;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// A line being written (JSON, in the .cpp).
    struct Line;
    /// Writes `line` (its kind and what it is about) followed by the play state.
    void Write(Line line);

    /// OnEnemyDeathEvent raised so far.
    int _enemyDeaths = 0;
};

} // namespace game
