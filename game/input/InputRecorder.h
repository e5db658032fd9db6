#pragma once

#include "engine/ui/PointerInput.h"

#include <iosfwd>

namespace engine {
class World;
}

namespace game {

/// Writes every pointer event that the world's pointer carries out, as an input script (InputScript)
/// that replays the run: each line at the real time of its frame, in the script's top-left pixels. Taps
/// on buttons are written as the press and release they became. Lives shorter than its world.
class InputRecorder {
public:
    /// `output` is not owned.
    InputRecorder(engine::World& world, std::ostream& output);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

private:
    void Write(const engine::PointerInput::PointerEvent& event);

    engine::World& _world;
    std::ostream& _output;
    engine::Connection _onInput;
};

} // namespace game
