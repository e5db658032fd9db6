#include "game/core/GameTrace.h"

#include "engine/core/World.h"
#include "game/core/GameFlowManager.h"
#include "game/core/LevelManager.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace game {

namespace {

// Each event's handler is keyed by the trace and the event, so one Remove per event undoes it.
template <typename... Args, typename F>
void Watch(engine::Event<Args...>& event, const void* key, F&& handler) {
    event.Add(key, std::function<void(Args...)>(std::forward<F>(handler)));
}

} // namespace

void GameTrace::Awake() {
    auto none = [this](const char* name) { return [this, name] { Write("event", name, {}); }; };
    auto number = [this](const char* name) {
        return [this, name](int value) { Write("event", name, value); };
    };
    if (GameFlowManager* flow = hub.Get()) {
        Watch(flow->OnGameStartEvent, this, none("OnGameStartEvent"));
        Watch(flow->OnGameCompleteEvent, this, none("OnGameCompleteEvent"));
        Watch(flow->OnGameOverEvent, this, none("OnGameOverEvent"));
        Watch(flow->OnMoveStartEvent, this, none("OnMoveStartEvent"));
        Watch(flow->OnMoveCompleteEvent, this, none("OnMoveCompleteEvent"));
        Watch(flow->OnReadyForNextMoveEvent, this, none("OnReadyForNextMoveEvent"));
        Watch(flow->OnPickupStrengthEvent, this, number("OnPickupStrengthEvent"));
        Watch(flow->OnPlayerPickupEvent, this, number("OnPlayerPickupEvent"));
        Watch(flow->OnReduceStrengthEvent, this, none("OnReduceStrengthEvent"));
        Watch(flow->OnEnemyDeathEvent, this, none("OnEnemyDeathEvent"));
        Watch(flow->OnStrengthUpgradeEvent, this, none("OnStrengthUpgradeEvent"));
        Watch(flow->OnDefenseUpgradeEvent, this, none("OnDefenseUpgradeEvent"));
        Watch(flow->OnGetBigEvent, this, none("OnGetBigEvent"));
        Watch(flow->OnGetNormalEvent, this, none("OnGetNormalEvent"));
    }
    Watch(LevelManager::OnResetEvent, this, none("OnResetEvent"));
    Watch(LevelManager::OnLevelLoadCompleteEvent, this, none("OnLevelLoadCompleteEvent"));
    if (LevelManager* levels = levelManager.Get())
        Watch(levels->OnStageCompleteEvent, this, number("OnStageCompleteEvent"));
}

void GameTrace::OnDestroy() {
    if (GameFlowManager* flow = hub.Get()) {
        flow->OnGameStartEvent.Remove(this);
        flow->OnGameCompleteEvent.Remove(this);
        flow->OnGameOverEvent.Remove(this);
        flow->OnMoveStartEvent.Remove(this);
        flow->OnMoveCompleteEvent.Remove(this);
        flow->OnReadyForNextMoveEvent.Remove(this);
        flow->OnPickupStrengthEvent.Remove(this);
        flow->OnPlayerPickupEvent.Remove(this);
        flow->OnReduceStrengthEvent.Remove(this);
        flow->OnEnemyDeathEvent.Remove(this);
        flow->OnStrengthUpgradeEvent.Remove(this);
        flow->OnDefenseUpgradeEvent.Remove(this);
        flow->OnGetBigEvent.Remove(this);
        flow->OnGetNormalEvent.Remove(this);
    }
    LevelManager::OnResetEvent.Remove(this);
    LevelManager::OnLevelLoadCompleteEvent.Remove(this);
    if (LevelManager* levels = levelManager.Get()) levels->OnStageCompleteEvent.Remove(this);
}

void GameTrace::Update() {
    if (every > 0 && world().time.frameCount() % static_cast<uint64_t>(every) == 0)
        Write("state", nullptr, {});
}

void GameTrace::Write(const char* kind, const char* event, const nlohmann::ordered_json& argument) {
    if (!output) return;
    const engine::Time& time = world().time;
    nlohmann::ordered_json line;
    line["kind"] = kind;
    if (event) {
        line["event"] = event;
        line["arg"] = argument;
    }
    line["frame"] = time.frameCount();
    line["time"] = time.time();
    line["realTime"] = time.realtimeSinceStartup();
    const GameFlowManager* flow = hub.Get();
    line["currentStrength"] = flow ? nlohmann::ordered_json(flow->currentStrength) : nlohmann::ordered_json();
    line["collectedCoin"] = flow ? nlohmann::ordered_json(flow->collectedCoin) : nlohmann::ordered_json();
    line["isBig"] = flow ? nlohmann::ordered_json(flow->isBig) : nlohmann::ordered_json();
    const LevelManager* levels = levelManager.Get();
    line["stage"] = levels ? nlohmann::ordered_json(levels->currentStageIndex) : nlohmann::ordered_json();
    line["timeScale"] = time.timeScale();
    *output << line.dump() << '\n';
    output->flush();
}

} // namespace game
