#include "game/input/InputRecorder.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace game {

InputRecorder::InputRecorder(engine::World& world, std::ostream& output) : _world(world), _output(output) {
    engine::PointerInput::Of(world).OnInputEvent.Add(
        this, [this](const engine::PointerInput::PointerEvent& event) { Write(event); });
}

InputRecorder::~InputRecorder() {
    engine::PointerInput::Of(_world).OnInputEvent.Remove(this);
}

void InputRecorder::Write(const engine::PointerInput::PointerEvent& event) {
    using Kind = engine::PointerInput::Kind;
    const engine::Screen& screen = engine::Screen::Of(_world);
    // The inverse of the player's mapping: the screen's bottom-left pixels become the script's top-left.
    const float scaleX = static_cast<float>(InputScript::Width) / static_cast<float>(screen.width);
    const float scaleY = static_cast<float>(InputScript::Height) / static_cast<float>(screen.height);
    nlohmann::ordered_json line;
    line["t"] = _world.time.realtimeSinceStartup();
    line["kind"] = event.kind == Kind::Down ? "down" : event.kind == Kind::Move ? "move" : "up";
    line["x"] = event.position.x * scaleX;
    line["y"] = static_cast<float>(InputScript::Height) - event.position.y * scaleY;
    _output << line.dump() << '\n';
    _output.flush();
}

} // namespace game
