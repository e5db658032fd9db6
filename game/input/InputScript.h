#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerInput.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Pointer input recorded as text: one JSON object a line, `{"t": 1.25, "kind": "down", "x": 360, "y":
/// 900}`, with `t` in real seconds since launch (never earlier than the line before), `kind` one of
/// "down", "move", "up", "tap", and `x`, `y` in pixels from the top-left corner of the 720x1280 screen. A
/// tap is a press and a release in one frame; instead of `x` and `y` it may name a button of the screens,
/// `{"t": 2.0, "kind": "tap", "button": "StartButton"}`, and then lands on the centre of that button's
/// rectangle as it stands when the tap is played. Blank lines and lines starting with '#' are skipped.
struct InputScript {
    struct Step {
        double t;
        engine::PointerInput::Kind kind;
        /// Pixels from the top-left corner of the script's screen.
        engine::Vector2 position;
        /// A button whose centre the step lands on instead of `position` (empty for none).
        std::string button;
    };
    static constexpr int Width = 720;
    static constexpr int Height = 1280;

    std::vector<Step> steps;

    /// Reads a script; on the first bad line returns nothing with an `error` naming `name` and the line.
    static std::optional<InputScript> Parse(std::istream& text, const std::string& name, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    /// One step as a line of the format (without the line break), as Parse reads it back.
    static std::string Line(const Step& step);
};

/// Plays a script into the world's pointer at its times of real time, through the same pointer surfaces
/// that touches reach. It injects before the pointer carries the frame's events, so a step due in a frame
/// acts in that frame. A step on a button that the screens lack lands nowhere and is logged.
class InputScriptPlayer : public engine::WorldSystem {
public:
    explicit InputScriptPlayer(InputScript script) : WorldSystem(-10), _script(std::move(script)) {}

    /// Steps injected so far.
    std::size_t played() const { return _next; }
    bool finished() const { return _next >= _script.steps.size(); }

    void Input(engine::World& world) override;

private:
    InputScript _script;
    std::size_t _next = 0;
};

} // namespace game
