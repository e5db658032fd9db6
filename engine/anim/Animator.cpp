#include "engine/anim/Animator.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

void Animator::AddState(const std::string& name) {
    if (std::find(_states.begin(), _states.end(), name) != _states.end()) return;
    _states.push_back(name);
    if (_currentState.empty()) _currentState = name;
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    AddState(to);
    _transitions.push_back({from, trigger, to});
}

void Animator::SetTrigger(const std::string& name) {
    _fired.push_back({name, world().time.frameCount(), world().time.time()});
    if (!IsTriggerSet(name)) _pendingTriggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(_pendingTriggers, name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(_pendingTriggers.begin(), _pendingTriggers.end(), name) != _pendingTriggers.end();
}

int Animator::TriggerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(_fired.begin(), _fired.end(),
                                          [&](const TriggerRecord& record) { return record.name == name; }));
}

void Animator::Update() {
    // One transition a frame at most, the earliest set trigger that the current state can take.
    for (const std::string& trigger : _pendingTriggers) {
        const auto taken = std::find_if(_transitions.begin(), _transitions.end(), [&](const Transition& t) {
            return t.trigger == trigger && (t.from.empty() || t.from == _currentState);
        });
        if (taken == _transitions.end()) continue;
        _currentState = taken->to;
        const std::string consumed = trigger;
        ResetTrigger(consumed);
        return;
    }
}

} // namespace engine
