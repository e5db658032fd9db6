/*
 * Writes a trace of play to `output`, one JSON object to a line: an event line when a subscribed
 * event is raised, and a state line at frame intervals set by `every`. Awake and OnDestroy walk
 * the same event list, so what is subscribed is also what is removed. Write builds both kinds of
 * line and adds the same snapshot of clock, flow, level and crowd to each. A manager that is
 * absent costs its events and leaves nulls in the snapshot, while the rest of the trace goes on.
 */
#include "game/core/GameTrace.h"

#include "engine/core/World.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelManager.h"
#include "game/crowd/PlayerManager.h"
#include "game/input/InputManager.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace game {

namespace {

// Every traced event with its name, once, for subscribing and for unsubscribing alike.
template <typename Visit>
void ForEachEvent(GameFlowManager* flow, LevelManager* levels, InputManager* input, PlayerManager* crowd,
                  Visit&& visit) {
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
    // These two are static, so they need no live manager and are visited even when `levels` is
    // null.
    visit(LevelManager::OnResetEvent, "OnResetEvent");
    visit(LevelManager::OnLevelLoadCompleteEvent, "OnLevelLoadCompleteEvent");
    if (levels) visit(levels->OnStageCompleteEvent, "OnStageCompleteEvent");
    if (input) {
        visit(input->OnPointerDownEvent, "OnPointerDownEvent");
        visit(input->OnPointerUpEvent, "OnPointerUpEvent");
        visit(input->OnPointerDragEvent, "OnPointerDragEvent");
    }
    if (crowd) {
        visit(crowd->OnUnitDeathEvent, "UnitDeath");
        visit(crowd->OnObstacleHitEvent, "ObstacleHit");
    }
}

} // namespace

// OnEnemyDeathEvent gets two handlers here under different keys, the address of the counter and
// the trace itself, so that each can be removed without the other.
void GameTrace::Awake() {
    // Counted first, so the death's own line carries it.
    if (GameFlowManager* flow = hub.Get())
        flow->OnEnemyDeathEvent.Add(&_enemyDeaths, [this] { ++_enemyDeaths; });
    // Each handler is keyed by the trace, so one Remove per event undoes it.
    ForEachEvent(hub.Get(), levelManager.Get(), input.Get(), crowd.Get(),
                 [this]<typename... Args>(engine::Event<Args...>& event, const char* name) {
                     // An event without arguments gives a null "arg"; OnStageCompleteEvent raised
                     // with 2 gives 2. The name is kept as a bare pointer, which holds because the
                     // names are string literals.
                     event.Add(this, std::function<void(Args...)>([this, name](Args... argument) {
                                   Write("event", name, nlohmann::ordered_json(argument...));
                               }));
                 });
}

// The handlers capture this trace, and the static events outlive scenes, so a handler left behind
// would run on a destroyed object.
void GameTrace::OnDestroy() {
    if (GameFlowManager* flow = hub.Get()) flow->OnEnemyDeathEvent.Remove(&_enemyDeaths);
    ForEachEvent(hub.Get(), levelManager.Get(), input.Get(), crowd.Get(),
                 [this](auto& event, const char*) { event.Remove(this); });
}

void GameTrace::Update() {
    // The test for a positive `every` comes first: it prevents a modulo by zero. With 60, frames
    // 60, 120 and 180 write a line.
    if (every > 0 && world().time.frameCount() % static_cast<uint64_t>(every) == 0)
        Write("state", nullptr, {});
}

void GameTrace::Write(const char* kind, const char* event, const nlohmann::ordered_json& argument) {
    if (!output) return;
    const engine::Time& time = world().time;
    nlohmann::ordered_json line;
    line["kind"] = kind;
    // State lines pass a null event and so carry neither "event" nor "arg".
    if (event) {
        line["event"] = event;
        line["arg"] = argument;
    }
    line["frame"] = time.frameCount();
    line["time"] = time.time();
    line["realTime"] = time.realtimeSinceStartup();
    const GameFlowManager* flow = hub.Get();
    // A missing manager gives null instead of dropping the member, so the snapshot has the same
    // members on every line.
    line["currentStrength"] = flow ? nlohmann::ordered_json(flow->currentStrength) : nlohmann::ordered_json();
    line["collectedCoin"] = flow ? nlohmann::ordered_json(flow->collectedCoin) : nlohmann::ordered_json();
    line["isBig"] = flow ? nlohmann::ordered_json(flow->isBig) : nlohmann::ordered_json();
    const LevelManager* levels = levelManager.Get();
    line["stage"] = levels ? nlohmann::ordered_json(levels->currentStageIndex) : nlohmann::ordered_json();
    line["timeScale"] = time.timeScale();
    const PlayerManager* players = crowd.Get();
    line["units"] = players ? nlohmann::ordered_json(players->playerCount) : nlohmann::ordered_json();
    line["moving"] = players ? nlohmann::ordered_json(players->isMoving) : nlohmann::ordered_json();
    line["enemyDeaths"] = _enemyDeaths;
    *output << line.dump() << '\n';
    // Flushed line by line, so that an abrupt end of the program does not take buffered lines with
    // it.
    output->flush();
}

} // namespace game
