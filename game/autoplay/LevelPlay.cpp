/*
 * Plays a level without a window by injecting pointer events into a world of its own and running
 * that world frame by frame. Construction writes the progress record, loads the main scene and
 * taps through the menu; after that each Play waits for the input surface, performs one drag and
 * waits for the run it starts to end. Listeners on the game flow hub only count runs and set the
 * won and lost flags, which the waiting code reads between frames. Work on the world happens under
 * a GameInstances::Scope, because the game's singletons are looked up through the world in play.
 */
#include "game/autoplay/LevelPlay.h"

#include "engine/ui/PointerInput.h"
#include "game/autoplay/DragGesture.h"
#include "game/core/ButtonNames.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameInstances.h"
#include "game/core/LevelEntity.h"
#include "game/core/LevelManager.h"
#include "game/core/StageEntity.h"
#include "game/crowd/PathManager.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/ButtonTap.h"
#include "game/input/InputManager.h"
#include "game/scenes/GameScenes.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace game {

LevelPlay::LevelPlay(const std::filesystem::path& content, const std::filesystem::path& saveDirectory,
                     int levelIndex, int strengthLevel, uint32_t seed)
    : _world(std::make_unique<engine::World>(std::make_unique<engine::HeadlessClock>(), seed)) {
    const GameInstances::Scope scope(*_world);
    // A play that cannot start ends its world while it is still in play.
    try {
        std::filesystem::create_directories(saveDirectory);
        // The stream is a temporary, so the record is flushed and closed at the end of this
        // statement, before SetUpGame is given the folder.
        std::ofstream(saveDirectory / "SaveData", std::ios::binary)
            << "\xEF\xBB\xBF{\"currentLevelIndex\":" << levelIndex
            << ",\"coinAmount\":0,\"currentStrengthLevel\":" << strengthLevel << "}";
        GameConfig config;
        config.dataRoot = content;
        config.saveDirectory = saveDirectory;
        std::string error;
        if (!SetUpGame(*_world, config, error)) throw std::runtime_error(error);
        _world->scenes().LoadSceneNow(MainSceneName);
        for (int i = 0; i < 10 && !LevelEntity::instance; ++i)
            _world->Frame();
        GameFlowManager& hub = *GameFlowManager::instance;
        hub.OnMoveCompleteEvent.Add(this, [this] { ++_runs; });
        hub.OnGameOverEvent.Add(this, [this] { _lost = true; });
        hub.OnGameCompleteEvent.Add(this, [this] { _won = true; });
        // The play starts as a player starts it, so the menu is gone before the first drag.
        const double until = _world->time.realtimeSinceStartup() + MenuLimit;
        // Each refused tap costs one frame. The limit is in real time, so it holds whatever the
        // game clock does.
        while (!ButtonTap::Tap(*_world, ButtonNames::StartButton)) {
            if (_world->time.realtimeSinceStartup() > until)
                throw std::runtime_error("the menu never took the start tap");
            _world->Frame();
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, and the member itself would be
        // destroyed only after `scope` has ended, so the world is ended here.
        _world.reset();
        throw;
    }
    _startTime = _world->time.time();
}

LevelPlay::~LevelPlay() {
    // The world ends in play, so what its objects undo on the way out stays in it.
    const GameInstances::Scope scope(*_world);
    // The listeners capture this object, so they go before the world is torn down.
    if (GameFlowManager* hub = GameFlowManager::instance.Get()) {
        hub->OnMoveCompleteEvent.Remove(this);
        hub->OnGameOverEvent.Remove(this);
        hub->OnGameCompleteEvent.Remove(this);
    }
    _world.reset();
}

LevelPlay::Outcome LevelPlay::Run(const std::vector<int>& drags) {
    const GameInstances::Scope scope(*_world);
    // Stops at the first drag that decides the play: if the second of three loses, the third is
    // never drawn. An empty list yields Continues.
    for (int drag : drags)
        if (const Outcome outcome = Play(drag); outcome != Outcome::Continues) return outcome;
    return Outcome::Continues;
}

LevelPlay::Outcome LevelPlay::Play(int drag) {
    const GameInstances::Scope scope(*_world);
    if (_lost) return Outcome::Lost;
    if (_won) return Outcome::Won;
    if (!WaitFor([] { return InputShown(); })) return _lost ? Outcome::Lost : Outcome::Stuck;
    // Taken before the drag, because Drag runs frames itself and the run could end within them.
    const int runs = _runs;
    Drag(drag);
    if (!WaitFor([&] { return _runs > runs || _lost; })) return Outcome::Stuck;
    // Deaths scheduled by an obstacle strike, and the game over they lead to, come after the run.
    WaitFor([&] { return _lost || _won || InputShown(); }, 3);
    // Loss is tested first, so it wins over a completion seen in the same wait.
    if (_lost) return Outcome::Lost;
    if (_won) return Outcome::Won;
    return Outcome::Continues;
}

LevelPlay::Standing LevelPlay::standing() const {
    const GameInstances::Scope scope(*_world);
    Standing standing;
    if (const PlayerManager* crowd = PlayerManager::instance.Get()) standing.units = crowd->playerCount;
    if (const GameFlowManager* hub = GameFlowManager::instance.Get()) {
        standing.strength = hub->currentStrength;
        standing.coins = hub->collectedCoin;
    }
    return standing;
}

double LevelPlay::playTime() const {
    return _world->time.time() - _startTime;
}

bool LevelPlay::InputShown() {
    const InputManager* input = InputManager::instance.Get();
    return input && input->_inputDetector && input->_inputDetector->activeInHierarchy();
}

// Tests `done` before the first frame, so a condition already met costs none, and again at the
// end, so one met on the last frame counts. A loss ends any wait early.
template <typename F> bool LevelPlay::WaitFor(F done, double seconds) {
    const double until = _world->time.time() + seconds;
    while (!done() && !_lost && _world->time.time() < until &&
           (_frameLimit == 0 || _world->time.frameCount() < _frameLimit))
        _world->Frame();
    return done();
}

void LevelPlay::Drag(int pixels) {
    engine::PointerInput& pointer = engine::PointerInput::Of(*_world);
    for (const engine::PointerInput::PointerEvent& event : DragGesture::Events(pixels)) {
        // Read while the pointer is still down, since the next frame handles the release.
        if (event.kind == engine::PointerInput::Kind::Up) _hooked = ActivePathHooked();
        pointer.Inject(event);
        _world->Frame();
    }
}

bool LevelPlay::ActivePathHooked() {
    const LevelManager* levels = LevelManager::instance.Get();
    const LevelEntity* level = LevelEntity::instance.Get();
    // With 3 stages, index 3 is past the last one and has no path.
    if (!levels || !level || levels->currentStageIndex >= static_cast<int>(level->stages.size()))
        return false;
    const StageEntity* stage = level->stages[static_cast<std::size_t>(levels->currentStageIndex)].Get();
    const PathManager* path = stage ? stage->_pathManager.Get() : nullptr;
    return path && path->isOvershot;
}

} // namespace game
