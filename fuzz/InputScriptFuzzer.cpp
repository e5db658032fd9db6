// An input script: any text gives a checked script or an error naming its line; what is accepted keeps
// its times in order and its positions on the screen.
#include "game/input/InputScript.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::istringstream text(std::string(reinterpret_cast<const char*>(bytes), size));
    std::string error;
    const auto script = game::InputScript::Parse(text, "script.jsonl", error);
    if (!script) {
        if (error.find("script.jsonl") == std::string::npos) std::abort();
        return 0;
    }
    double previous = 0;
    for (const game::InputScript::Step& step : script->steps) {
        bool ok = step.t >= previous;
        if (step.button.empty())
            ok &= step.position.x >= 0 && step.position.x <= game::InputScript::Width &&
                  step.position.y >= 0 && step.position.y <= game::InputScript::Height;
        if (!ok) std::abort();
        previous = step.t;
    }
    return 0;
}
