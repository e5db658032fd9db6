#include "game/input/InputRecorder.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/input/InputScript.h"

#include <ostream>

namespace game {

InputRecorder::InputRecorder(engine::World& world, std::ostream& output)
    : _world(world), _output(output),
      _onInput(engine::PointerInput::Of(world).OnInputEvent.Add(
          this, [this](const engine::PointerInput::PointerEvent& event) { Write(event); })) {}

void InputRecorder::Write(const engine::PointerInput::PointerEvent& event) {
    const engine::Screen& screen = engine::Screen::Of(_world);
    // The inverse of the player's mapping: the screen's bottom-left pixels become the script's top-left.
    const float scaleX = static_cast<float>(InputScript::Width) / static_cast<float>(screen.width);
    const float scaleY = static_cast<float>(InputScript::Height) / static_cast<float>(screen.height);
    const engine::Vector2 at(event.position.x * scaleX,
                             static_cast<float>(InputScript::Height) - event.position.y * scaleY);
    // A drag may leave the window; the script keeps to the screen, as its reader asks.
    const engine::Vector2 screenSize(InputScript::Width, InputScript::Height);
    const InputScript::Step step{
        _world.time.realtimeSinceStartup(), event.kind, glm::clamp(at, engine::Vector2(0), screenSize), {}};
    _output << InputScript::Line(step) << '\n';
    _output.flush();
}

} // namespace game
