#pragma once

#include "engine/ui/PointerInput.h"
#include "game/camera/CameraController.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"
#include "tests/game/GameFixture.h"
#include "tests/support/FalseRestrictWarning.h"

#include <string>
#include <vector>

namespace gametest {

/// A stage whose path bends far with small drags: 30 units sideways per unit of drag amount per second.
inline std::string BendyStage(int z) {
    return R"({ "position": [0, 0, )" + std::to_string(z) +
           R"(], "path": { "resolution": 10, "midSpeed": 30, "midRangeX": 2, "midDistance": 6,
       "endSpeed": 30, "endRangeX": 4, "endDistance": 12 } })";
}

/// The real main scene and a level of bendy stages, driven by injected pointer events. Pointer positions
/// are screen pixels from the bottom-left corner of the 720x1280 headless screen.
class PlayFixture : public GameFixture {
protected:
    BENDRUN_ALLOW_FALSE_RESTRICT_BEGIN
    /// Level "One" gets `stages` bendy stages; the first level is alive afterwards.
    void StartLevel(int stages = 1, bool withTrace = false) {
        std::string list;
        for (int i = 0; i < stages; ++i)
            list += (i ? "," : "") + BendyStage(-40 * i);
        Write("data/levels/One.json", "{ \"stages\": [" + list + "] }");
        Start(withTrace);
    }
    BENDRUN_ALLOW_FALSE_RESTRICT_END
    /// Raises the game start and waits out the camera's intro move, after which input is on.
    void StartGame() {
        hub().OnGameStartEvent.Raise();
        world->RunRealSeconds(0.6);
    }

    engine::PointerInput& pointer() { return engine::PointerInput::Of(*world); }
    game::InputManager& input() { return *game::InputManager::instance; }
    game::PlayerManager& crowd() { return *game::PlayerManager::instance; }
    game::CameraController& rig() { return *game::CameraController::instance; }
    bool detectorShown() { return input()._inputDetector->activeInHierarchy(); }

    void Press(float x, float y = 640) {
        pointer().InjectDown({x, y});
        world->Frame();
    }
    /// Moves the pressed pointer to `toX` in `steps` moves, one a frame.
    void DragTo(float toX, int steps, float y = 640) {
        const float fromX = pointer().position().x;
        for (int i = 1; i <= steps; ++i) {
            pointer().InjectMove(
                {fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps), y});
            world->Frame();
        }
    }
    void Release() {
        pointer().InjectUp(pointer().position());
        world->Frame();
    }
    /// A press, a drag of `toX` - `fromX` pixels over `steps` frames, and the release.
    void DrawPath(float fromX, float toX, int steps = 6) {
        Press(fromX);
        DragTo(toX, steps);
        Release();
    }
    /// Runs frames until the run ends (or `seconds` of game time have gone by).
    void RunUntilStopped(double seconds = 20) {
        const double end = world->time.time() + seconds;
        while (crowd().isMoving && world->time.time() < end)
            world->Frame();
    }
    /// Listens to an event of no argument, counting its raises.
    int* Count(engine::Event<>& event) {
        counters.push_back(std::make_unique<int>(0));
        int* counter = counters.back().get();
        listening += event.Add(counter, [counter] { ++*counter; });
        return counter;
    }

    std::vector<std::unique_ptr<int>> counters;
};

} // namespace gametest
