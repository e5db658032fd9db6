/*
 * Runs delayed callbacks as routines on one shared service. Invoke starts one routine for the
 * action and another that later removes its entry from ActiveActions; the id links the two and
 * lets CancelInvoke find the routine to stop. Without a live service, Invoke returns an empty id
 * and cancelling does nothing.
 */
#include "game/core/DelayAction.h"

#include "engine/core/World.h"

#include <cstdio>
#include <exception>

namespace game {

namespace {

/// Sets the id stream apart from the world's stream of the same seed.
constexpr uint32_t IdStreamSalt = 0x9E3779B9u;

} // namespace

void DelayAction::Awake() {
    // The first live service stays registered; a later one does not replace it.
    if (!Instance) Instance = this;
    _idRandom.Seed(world().random.seed() ^ IdStreamSalt);
}

void DelayAction::OnDestroy() {
    // A service that is not the registered one must not cancel the other's actions. CancelAll
    // finds its service through Instance, so it has to run before Instance is cleared.
    if (Instance.Get() != this) return;
    CancelAll();
    Instance = nullptr;
}

std::string DelayAction::Invoke(std::function<void()> action, float delayTime) {
    DelayAction* service = Instance.Get();
    if (!service) return {};
    std::string id = service->NewId();
    // The routine gets a copy of `action`, because the entry takes the original by move next.
    const engine::RoutineHandle routine = service->StartRoutine(service->InvokeAction(action, delayTime));
    service->ActiveActions.emplace(id, ActionData{id, delayTime, std::move(action), routine});
    // With a delay of 2 seconds the entry is due for removal at 2.01, after the action. If the
    // action was cancelled, this routine still runs and erases nothing.
    service->StartRoutine(service->RemoveActionRoutine(id, delayTime + 0.01f));
    return id;
}

std::string DelayAction::Invoke(const engine::Component& owner, std::function<void()> action,
                                float delayTime) {
    engine::Handle<const engine::Component> alive(&owner);
    return Invoke(
        [alive, action = std::move(action)] {
            if (alive && action) action();
        },
        delayTime);
}

void DelayAction::CancelInvoke(const std::string& id) {
    DelayAction* service = Instance.Get();
    if (!service) return;
    if (const ActionData* data = service->GetActionData(id)) service->CancelInvokeAction(*data);
}

void DelayAction::CancelAll() {
    DelayAction* service = Instance.Get();
    if (!service) return;
    // A copy: cancelling removes entries from the list.
    const auto actions = service->ActiveActions;
    for (const auto& [id, data] : actions) {
        // A cancel that throws is logged, and the remaining actions are still cancelled.
        try {
            service->CancelInvokeAction(data);
        } catch (const std::exception& error) {
            service->world().log.Error(std::string("Cancelling a delayed action failed: ") + error.what());
        }
    }
}

std::size_t DelayAction::activeCount() {
    return Instance ? Instance->ActiveActions.size() : 0;
}

std::string DelayAction::NewId() {
    for (;;) {
        uint32_t words[4];
        for (uint32_t& word : words)
            word = _idRandom.NextBits();
        // Replaces the first digit of the third group: 0x12345678 becomes 0x12344678, printed as
        // "1234-4678".
        words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u; // version 4
        words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u; // RFC 4122 variant
        char text[37];
        std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16,
                      words[1] & 0xFFFFu, words[2] >> 16, words[2] & 0xFFFFu, words[3]);
        // An id that is still listed is drawn again, since a duplicate key would not be inserted.
        if (!GetActionData(text)) return text;
    }
}

engine::Routine DelayAction::InvokeAction(std::function<void()> action, float delayTime) {
    co_await engine::WaitForSecondsRealtime(delayTime);
    if (action) action();
}

// `id` is taken by value because the routine outlives the call that started it.
engine::Routine DelayAction::RemoveActionRoutine(std::string id, float delayTime) {
    co_await engine::WaitForSecondsRealtime(delayTime);
    ActiveActions.erase(id);
}

DelayAction::ActionData* DelayAction::GetActionData(const std::string& id) {
    const auto found = ActiveActions.find(id);
    return found == ActiveActions.end() ? nullptr : &found->second;
}

void DelayAction::CancelInvokeAction(const ActionData& data) {
    // `data` may be an element of the list that is about to shrink.
    const std::string id = data.Id;
    StopRoutine(data.Routine);
    ActiveActions.erase(id);
}

} // namespace game
