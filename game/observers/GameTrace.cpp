/*
 * Records a run by hanging one generic handler on the events listed in ForEachEvent, another on
 * the canvas's clicks, and a frame check in Update. Each of them builds a small JSON object saying
 * what happened and hands it to Write, which appends the clocks and the play state read through
 * the handles, then puts it out as one line. The death count is the only play figure kept here;
 * the others are read afresh for each line. OnDestroy walks the same event list to unsubscribe.
 */
#include "game/observers/GameTrace.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameData.h"
#include "game/core/GameFlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace game {

using Json = nlohmann::ordered_json;

// Wrapping the JSON lets the header declare Write without including the JSON library.
struct GameTrace::Line {
    Json json;
};

namespace {

// Every traced event with its name, once, for subscribing and for unsubscribing alike.
template <typename Visit>
void ForEachEvent(GameFlowManager* flow, LevelManager* levels, InputManager* input, PlayerManager* crowd,
                  Visit&& visit) {
    // Null sources are skipped, so a trace can run in a world that has only some of them.
    if (flow) {
        visit(flow->OnGameStartEvent, "OnGameStartEvent");
        visit(flow->OnGameCompleteEvent, "OnGameCompleteEvent");
        visit(flow->OnGameOverEvent, "OnGameOverEvent");
        visit(flow->OnMoveStartEvent, "OnMoveStartEvent");
        visit(flow->OnMoveCompleteEvent, "OnMoveCompleteEvent");
        visit(flow->OnReadyForNextMoveEvent, "OnReadyForNextMoveEvent");
        visit(flow->OnPickupStrengthEvent, "OnPickupStrengthEvent");
        visit(flow->OnPlayerPickupEvent, "OnPlayerPickupEvent");
        visit(flow->OnReduceStrengthEvent, "OnReduceStrengthEvent");
        visit(flow->OnEnemyDeathEvent, "OnEnemyDeathEvent");
        visit(flow->OnStrengthUpgradeEvent, "OnStrengthUpgradeEvent");
        visit(flow->OnDefenseUpgradeEvent, "OnDefenseUpgradeEvent");
        visit(flow->OnGetBigEvent, "OnGetBigEvent");
        visit(flow->OnGetNormalEvent, "OnGetNormalEvent");
    }
    // These two are reached through the class and not through `levels`, so they are traced even
    // without a level manager at hand.
    visit(LevelManager::OnResetEvent.event(), "OnResetEvent");
    visit(LevelManager::OnLevelLoadCompleteEvent.event(), "OnLevelLoadCompleteEvent");
    if (levels) visit(levels->OnStageCompleteEvent, "OnStageCompleteEvent");
    if (input) {
        visit(input->OnPointerDownEvent, "OnPointerDownEvent");
        visit(input->OnPointerUpEvent, "OnPointerUpEvent");
        visit(input->OnPointerDragEvent, "OnPointerDragEvent");
    }
    if (crowd) {
        // The crowd's events go into the trace under shorter names than their members have;
        // whatever reads the trace must match these strings.
        visit(crowd->OnUnitDeathEvent, "UnitDeath");
        visit(crowd->OnObstacleHitEvent, "ObstacleHit");
    }
}

} // namespace

// The death counter is keyed by its own address and not by the trace, which lets OnDestroy take it
// off separately from the line writer on the same event. At the third death the count is raised to
// 3 first, and the line then says 3.
void GameTrace::Awake() {
    // Counted first, so the death's own line carries it.
    if (GameFlowManager* flow = hub.Get())
        flow->OnEnemyDeathEvent.Add(&_enemyDeaths, [this] { ++_enemyDeaths; });
    // Each handler is keyed by the trace, so one Remove per event undoes it.
    ForEachEvent(hub.Get(), levelManager.Get(), input.Get(), crowd.Get(),
                 [this]<typename... Args>(engine::Event<Args...>& event, const char* name) {
                     // The argument types are deduced from each event, so one visitor serves them
                     // all. `name` may be kept as a bare pointer because the list passes string
                     // literals.
                     event.Add(
                         this, std::function<void(Args...)>([this, name](Args... argument) {
                             // An event without arguments gives an empty Json, written as null;
                             // one raised with 3 gives "arg":3.
                             Write({Json{{"kind", "event"}, {"event", name}, {"arg", Json(argument...)}}});
                         }));
                 });
    if (canvas)
        canvas->OnButtonClickEvent.Add(this, [this](engine::Button& button) {
            Write({Json{{"kind", "click"}, {"button", button.gameObject().name}}});
        });
}

void GameTrace::OnDestroy() {
    if (GameFlowManager* flow = hub.Get()) flow->OnEnemyDeathEvent.Remove(&_enemyDeaths);
    ForEachEvent(hub.Get(), levelManager.Get(), input.Get(), crowd.Get(),
                 [this](auto& event, const char*) { event.Remove(this); });
    if (canvas) canvas->OnButtonClickEvent.Remove(this);
}

void GameTrace::Update() {
    // Testing `every` first keeps the remainder from dividing by zero. With 10, lines come at
    // frames whose count is a multiple of 10.
    if (every > 0 && world().time.frameCount() % static_cast<uint64_t>(every) == 0)
        Write({Json{{"kind", "state"}}});
}

void GameTrace::Write(Line written) {
    // Without an output the handlers stay subscribed, but their lines end here.
    if (!output) return;
    Json& line = written.json;
    const engine::Time& time = world().time;
    line["frame"] = time.frameCount();
    line["time"] = time.time();
    line["realTime"] = time.realtimeSinceStartup();
    const GameFlowManager* flow = hub.Get();
    // A source that is missing gives null instead of dropping its key, so every line has the same
    // fields in the same order.
    line["currentStrength"] = flow ? Json(flow->currentStrength) : Json();
    line["collectedCoin"] = flow ? Json(flow->collectedCoin) : Json();
    line["isBig"] = flow ? Json(flow->isBig) : Json();
    const LevelManager* levels = levelManager.Get();
    line["stage"] = levels ? Json(levels->currentStageIndex) : Json();
    line["timeScale"] = time.timeScale();
    const PlayerManager* players = crowd.Get();
    line["units"] = players ? Json(players->playerCount) : Json();
    line["moving"] = players ? Json(players->isMoving) : Json();
    line["enemyDeaths"] = _enemyDeaths;
    // The coins and the strength level are asked for only once the manager and its data both
    // exist.
    const bool stored = GameManager::instance && GameManager::instance->GameData;
    line["coins"] = stored ? Json(GameManager::GetCoin()) : Json();
    line["strengthLevel"] = stored ? Json(GameManager::GetGameData().currentStrengthLevel) : Json();
    *output << line.dump() << '\n';
    // Flushing each line keeps the trace complete up to the last event if the program dies.
    output->flush();
}

} // namespace game
