/*
 * Reads a script of timed pointer actions, one JSON object per line, and plays it into the pointer
 * input. Load fetches the text, Parse walks its lines, and ReadSteps checks one line and turns it
 * into steps. The player then injects, on each call of Input, the steps whose time has come. It
 * relies on the time order that ReadSteps enforces, because it stops at the first step that lies
 * ahead.
 */
#include "game/input/InputScript.h"

#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ButtonNames.h"
#include "game/core/DataFile.h"
#include "game/core/JsonReader.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

namespace {

using Kind = engine::PointerInput::Kind;

/// One line's steps (a tap makes two); throws a DataError naming the line.
std::vector<InputScript::Step> ReadSteps(const std::string& text, const std::string& where,
                                         double previousTime) {
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw DataError(where + ": not valid JSON: " + engine::Excerpt(error.what()));
    } catch (const nlohmann::json::exception&) {
        // Well-formed, but a number lies beyond what can be read (1e400): the shared reader names it.
        JsonReader::Parse(text, where);
        // Reached only if the shared reader raised nothing; the line is refused either way.
        throw DataError(where + ": a number is out of range");
    }
    if (!value.is_object()) throw DataError(where + ": a line must hold one JSON object");
    const auto document = std::make_shared<const nlohmann::json>(std::move(value));
    const JsonReader line(document, *document, where, "");
    InputScript::Step step{};
    // The result is dropped: the call is made for the reader's own checks, before nlohmann reads
    // the number below. Parse catches DataError alone, so an nlohmann exception would escape it.
    line.Float("t");
    // In double precision, so that a recorded time is played in the very frame it was recorded in.
    step.t = document->at("t").get<double>();
    const std::string kind = line.String("kind");
    const bool tap = kind == "tap";
    if (kind == "down" || tap)
        step.kind = Kind::Down;
    else if (kind == "move")
        step.kind = Kind::Move;
    else if (kind == "up")
        step.kind = Kind::Up;
    else
        line.Fail("kind", "must be \"down\", \"move\", \"up\" or \"tap\", not \"" + kind + "\"");
    if (step.t < 0) line.Fail("t", "must not be negative");
    // Equal times are allowed; such steps are played in the same pass, in file order.
    if (step.t < previousTime) line.Fail("t", "must not be earlier than the line before");
    if (!tap && line.Has("button"))
        line.Fail("button",
                  "is taken by a \"tap\" line alone; a \"" + kind + "\" line gives \"x\" and \"y\"");
    // A tap by name stores no position, since the button's place is looked up only when the step
    // is played. Any x and y on such a line are not read.
    if (tap && line.Has("button")) {
        step.button = line.String("button");
        // A misspelt name is refused while reading, not discovered in the middle of a run.
        if (std::ranges::find(ButtonNames::All, step.button) == ButtonNames::All.end())
            line.Fail("button", "names no button of the screens: \"" + step.button + "\"");
    } else {
        // Also used for a tap without a button. Both edges of the screen are valid positions.
        step.position = {line.Float("x"), line.Float("y")};
        if (step.position.x < 0 || step.position.x > InputScript::Width)
            line.Fail("x", "must lie on the screen, from 0 to " + std::to_string(InputScript::Width));
        if (step.position.y < 0 || step.position.y > InputScript::Height)
            line.Fail("y", "must lie on the screen, from 0 to " + std::to_string(InputScript::Height));
    }
    if (!tap) return {step};
    // The release copies the time and the target of the press, so both come due in the same pass,
    // press first.
    InputScript::Step release = step;
    release.kind = Kind::Up;
    return {step, release};
}

/// Where a step lands in screen pixels from the bottom-left corner, or nothing for a missing button.
std::optional<engine::Vector2> Landing(engine::World& world, const InputScript::Step& step, float scaleX,
                                       float scaleY) {
    // The y axis is flipped before scaling: a script y of 0 lands at the screen's full height, and
    // a y of InputScript::Height lands at 0.
    if (step.button.empty())
        return engine::Vector2(step.position.x * scaleX, (InputScript::Height - step.position.y) * scaleY);
    engine::GameObject* object = world.Find(step.button);
    engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    // A button's centre is used as it is; the script's scale applies only to written coordinates.
    return engine::Vector2(rect->WorldCenter());
}

} // namespace

// Stops at the first bad line: the error then names that line, and the steps read before it are
// dropped.
std::optional<InputScript> InputScript::Parse(std::istream& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    int number = 0;
    double previousTime = 0;
    for (std::string line; std::getline(text, line);) {
        // Counted before blank lines and # comments are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        // Files with Windows line ends leave a carriage return that getline does not remove.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            for (const Step& step : ReadSteps(line, name + " line " + std::to_string(number), previousTime))
                script.steps.push_back(step);
        } catch (const DataError& failure) {
            error = failure.what();
            return std::nullopt;
        }
        // The list cannot be empty here, because ReadSteps returns at least one step or throws.
        previousTime = script.steps.back().t;
    }
    return script;
}

std::string InputScript::Line(const Step& step) {
    const char* kind = step.kind == Kind::Down ? "down" : step.kind == Kind::Move ? "move" : "up";
    // The ordered type keeps the keys as listed, where the plain one would sort them. A step's
    // button is not written, only its position.
    nlohmann::ordered_json line{
        {"t", step.t}, {"kind", kind}, {"x", step.position.x}, {"y", step.position.y}};
    return line.dump();
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string problem;
    const std::optional<std::string> text = ReadDataFile(file, problem);
    if (!text) {
        error = file.string() + ": the file " + problem;
        return std::nullopt;
    }
    std::istringstream lines(*text);
    // The file's path serves as the name in front of line errors.
    return Parse(lines, file.string(), error);
}

void InputScriptPlayer::Input(engine::World& world) {
    const double now = world.time.realtimeSinceStartup();
    const engine::Screen& screen = engine::Screen::Of(world);
    engine::PointerInput& pointer = engine::PointerInput::Of(world);
    // The script's top-left pixels become the screen's bottom-left pixels, scaled to its size.
    const float scaleX = static_cast<float>(screen.width) / InputScript::Width;
    const float scaleY = static_cast<float>(screen.height) / InputScript::Height;
    // One call can play several steps: with times 1.00, 1.02 and 1.50 and a clock at 1.10, the
    // first two are injected and _next stays on the third.
    for (; _next < _script.steps.size() && _script.steps[_next].t <= now; ++_next) {
        const InputScript::Step& step = _script.steps[_next];
        // A step whose button is missing is passed over with a warning, so a tap on it warns
        // twice, for press and release.
        if (const auto at = Landing(world, step, scaleX, scaleY))
            pointer.Inject({step.kind, *at});
        else
            world.log.Warning("input script: the screens have no button \"" + step.button + "\"");
    }
}

} // namespace game
