#include "game/input/InputScript.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/core/JsonReader.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using Kind = engine::PointerInput::Kind;

/// One line's step; throws a DataError naming the line.
InputScript::Step ReadStep(const std::string& text, const std::string& where, double previousTime) {
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw DataError(where + ": not valid JSON: " + error.what());
    }
    if (!value.is_object()) throw DataError(where + ": a line must hold one JSON object");
    const auto document = std::make_shared<const nlohmann::json>(std::move(value));
    const JsonReader line(document, *document, where, "");
    InputScript::Step step{};
    step.t = line.Float("t");
    const std::string kind = line.String("kind");
    if (kind == "down")
        step.kind = Kind::Down;
    else if (kind == "move")
        step.kind = Kind::Move;
    else if (kind == "up")
        step.kind = Kind::Up;
    else
        line.Fail("kind", "must be \"down\", \"move\" or \"up\", not \"" + kind + "\"");
    step.position = {line.Float("x"), line.Float("y")};
    if (step.t < 0) line.Fail("t", "must not be negative");
    if (step.t < previousTime) line.Fail("t", "must not be earlier than the line before");
    if (step.position.x < 0 || step.position.x > InputScript::Width)
        line.Fail("x", "must lie on the screen, from 0 to " + std::to_string(InputScript::Width));
    if (step.position.y < 0 || step.position.y > InputScript::Height)
        line.Fail("y", "must lie on the screen, from 0 to " + std::to_string(InputScript::Height));
    return step;
}

} // namespace

std::optional<InputScript> InputScript::Parse(std::istream& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    int number = 0;
    double previousTime = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            script.steps.push_back(ReadStep(line, name + " line " + std::to_string(number), previousTime));
        } catch (const DataError& failure) {
            error = failure.what();
            return std::nullopt;
        }
        previousTime = script.steps.back().t;
    }
    return script;
}

std::string InputScript::Line(const Step& step) {
    const char* kind = step.kind == Kind::Down ? "down" : step.kind == Kind::Move ? "move" : "up";
    nlohmann::ordered_json line{
        {"t", step.t}, {"kind", kind}, {"x", step.position.x}, {"y", step.position.y}};
    return line.dump();
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream text(file, std::ios::binary);
    if (!text) {
        error = file.string() + ": the file cannot be read";
        return std::nullopt;
    }
    return Parse(text, file.string(), error);
}

void InputScriptPlayer::Input(engine::World& world) {
    const double now = world.time.realtimeSinceStartup();
    const engine::Screen& screen = engine::Screen::Of(world);
    engine::PointerInput& pointer = engine::PointerInput::Of(world);
    // The script's top-left pixels become the screen's bottom-left pixels, scaled to its size.
    const float scaleX = static_cast<float>(screen.width) / InputScript::Width;
    const float scaleY = static_cast<float>(screen.height) / InputScript::Height;
    for (; _next < _script.steps.size() && _script.steps[_next].t <= now; ++_next) {
        const InputScript::Step& step = _script.steps[_next];
        pointer.Inject(
            {step.kind, {step.position.x * scaleX, (InputScript::Height - step.position.y) * scaleY}});
    }
}

} // namespace game
