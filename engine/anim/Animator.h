#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A small state machine of named states driven by named triggers. A trigger stays set until a transition
/// from the current state (or from any state) consumes it; transitions are taken in the frame update while
/// the animator is enabled. Every trigger set is recorded, so callers can tell what was asked and when.
class Animator : public Component {
public:
    /// A transition whose `from` is empty leaves any state.
    struct Transition {
        std::string from;
        std::string trigger;
        std::string to;
    };
    /// One SetTrigger call.
    struct TriggerRecord {
        std::string name;
        uint64_t frame;
        double time;
    };

    /// Adds a state; the first one added is where the animator starts.
    void AddState(const std::string& name);
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    /// Adds a transition from any state.
    void AddAnyStateTransition(const std::string& trigger, const std::string& to) {
        AddTransition("", trigger, to);
    }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    const std::string& currentState() const { return _currentState; }
    const std::vector<std::string>& states() const { return _states; }
    /// Every trigger set since creation, in order.
    const std::vector<TriggerRecord>& firedTriggers() const { return _fired; }
    /// How many times `name` was set.
    int TriggerCount(const std::string& name) const;

    void Update() override;

private:
    std::vector<std::string> _states;
    std::vector<Transition> _transitions;
    std::vector<std::string> _pendingTriggers;
    std::vector<TriggerRecord> _fired;
    std::string _currentState;
};

} // namespace engine
