#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/core/GameInstances.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace game {

/// Runs a callback once after a delay of real time (slow motion does not stretch it) and hands back an
/// id to cancel it with. The wait happens on the service, so a callback does not stop with the component
/// that scheduled it: callers that can be destroyed first pass themselves as `owner`, and the callback is
/// skipped once the owner is gone.
class DelayAction : public engine::Component {
public:
    /// Schedules `action` to run once, `delayTime` real seconds from now (never inside this call). Returns
    /// its id, a version-4 UUID in lower-case text; empty when no service is alive.
    static std::string Invoke(std::function<void()> action, float delayTime);
    /// The same, skipped if `owner` has been destroyed by then.
    static std::string Invoke(const engine::Component& owner, std::function<void()> action, float delayTime);
    /// Drops a pending action; an unknown, removed or empty id does nothing.
    static void CancelInvoke(const std::string& id);
    /// Drops every pending action.
    static void CancelAll();

    void Awake() override;
    void OnDestroy() override;

    /// Number of entries still listed (pending, or fired and not yet removed).
    static std::size_t activeCount();

private:
    struct ActionData {
        std::string Id;
        float DelayTime;
        std::function<void()> Action;
        engine::RoutineHandle Routine;
    };

    static inline GameInstance<DelayAction> Instance;

    std::string NewId();
    engine::Routine InvokeAction(std::function<void()> action, float delayTime);
    engine::Routine RemoveActionRoutine(std::string id, float delayTime);
    ActionData* GetActionData(const std::string& id);
    void CancelInvokeAction(const ActionData& data);

    /// By id: a pickup schedules one action per unit it adds, so finding one must not walk the others.
    std::unordered_map<std::string, ActionData> ActiveActions;
    /// Ids come from a stream of their own, so scheduling never shifts the gameplay's draws from the
    /// world's random source.
    engine::Random _idRandom;
};

} // namespace game
