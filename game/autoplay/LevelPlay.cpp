#include "game/autoplay/LevelPlay.h"

#include "engine/ui/PointerInput.h"
#include "game/autoplay/ButtonTap.h"
#include "game/autoplay/DragGesture.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelEntity.h"
#include "game/input/InputManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/ButtonNames.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace game {

LevelPlay::LevelPlay(const std::filesystem::path& content, const std::filesystem::path& saveDirectory,
                     int levelIndex, int strengthLevel, uint32_t seed)
    : _world(std::make_unique<engine::HeadlessClock>(), seed) {
    std::filesystem::create_directories(saveDirectory);
    std::ofstream(saveDirectory / "SaveData", std::ios::binary)
        << "\xEF\xBB\xBF{\"currentLevelIndex\":" << levelIndex
        << ",\"coinAmount\":0,\"currentStrengthLevel\":" << strengthLevel << "}";
    GameConfig config;
    config.dataRoot = content;
    config.saveDirectory = saveDirectory;
    std::string error;
    if (!SetUpGame(_world, config, error)) throw std::runtime_error(error);
    _world.scenes().LoadSceneNow(MainSceneName);
    for (int i = 0; i < 10 && !LevelEntity::instance; ++i)
        _world.Frame();
    GameFlowManager& hub = *GameFlowManager::instance;
    hub.OnMoveCompleteEvent.Add(this, [this] { ++_runs; });
    hub.OnGameOverEvent.Add(this, [this] { _lost = true; });
    hub.OnGameCompleteEvent.Add(this, [this] { _won = true; });
    // The play starts as a player starts it, so the menu is gone before the first drag.
    const double until = _world.time.realtimeSinceStartup() + MenuLimit;
    while (!ButtonTap::Tap(_world, ButtonNames::StartButton)) {
        if (_world.time.realtimeSinceStartup() > until)
            throw std::runtime_error("the menu never took the start tap");
        _world.Frame();
    }
}

LevelPlay::~LevelPlay() {
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        hub->OnMoveCompleteEvent.Remove(this);
        hub->OnGameOverEvent.Remove(this);
        hub->OnGameCompleteEvent.Remove(this);
    }
}

LevelPlay::Outcome LevelPlay::Run(const std::vector<int>& drags) {
    for (int drag : drags) {
        if (!WaitFor([] { return InputShown(); })) return _lost ? Outcome::Lost : Outcome::Stuck;
        const int runs = _runs;
        Drag(drag);
        if (!WaitFor([&] { return _runs > runs || _lost; })) return Outcome::Stuck;
        // Deaths scheduled by an obstacle strike, and the game over they lead to, come after the run.
        WaitFor([&] { return _lost || _won || InputShown(); }, 3);
        if (_lost) return Outcome::Lost;
        if (_won) return Outcome::Won;
    }
    return Outcome::Continues;
}

bool LevelPlay::InputShown() {
    const InputManager* input = InputManager::instance.Get();
    return input && input->_inputDetector && input->_inputDetector->activeInHierarchy();
}

template <typename F> bool LevelPlay::WaitFor(F done, double seconds) {
    const double until = _world.time.time() + seconds;
    while (!done() && !_lost && _world.time.time() < until &&
           (_frameLimit == 0 || _world.time.frameCount() < _frameLimit))
        _world.Frame();
    return done();
}

void LevelPlay::Drag(int pixels) {
    engine::PointerInput& pointer = engine::PointerInput::Of(_world);
    for (const engine::PointerInput::PointerEvent& event : DragGesture::Events(pixels)) {
        pointer.Inject(event);
        _world.Frame();
    }
}

} // namespace game
