#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SkinnedMeshRenderer;
class Transform;

/// A small state machine of named states driven by named triggers. A trigger stays set until a transition
/// from the current state (or from any state) consumes it; transitions are taken in the frame update while
/// the animator is enabled. Every trigger set is recorded, so callers can tell what was asked and when.
///
/// A state may have a clip: after the transitions of a frame the animator samples the current clip (on
/// game time), cross-fades from the pose it left over `crossFadeDuration` along `crossFadeEase`, and
/// poses its rig: the skinned renderers below its object take the whole pose, and objects below it named
/// like a bone of the pose are turned and shifted from their rest placement.
///
/// Hand-off to physics: a bone object with a spring joint (ConfigurableJoint) is posed through the joint's
/// drive target, so its body is pulled into the pose; one with a kinematic rigid body is placed directly;
/// one whose rigid body is dynamic without a joint is never written. Disabling the animator (an enemy's
/// death) hands every bone to physics: nothing is written from then on, and the bodies fall limp.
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

    /// Clips by state name; a state without one holds the rest pose.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    float crossFadeDuration = 0.2f;
    Ease crossFadeEase = Ease::InOutQuad;

    /// The pose given to the rig in the latest frame.
    const Pose& pose() const { return _pose; }
    /// Game seconds since the current state was entered.
    float stateTime() const { return _stateTime; }

    void Update() override;

private:
    struct Bone {
        std::string name;
        Handle<GameObject> object;
        Vector3 restPosition;
        Quaternion restRotation;
    };
    /// Takes at most one transition; true when the state changed.
    bool TakeTransition();
    void Enter(const std::string& state);
    void PoseRig();
    Bone* FindBone(const std::string& name);

    Pose _pose;
    Pose _fadeFrom;
    float _stateTime = 0;
    float _fadeTime = 0;
    bool _rigFound = false;
    std::vector<Handle<SkinnedMeshRenderer>> _skins;
    std::vector<Bone> _bones;
    std::vector<std::string> _states;
    std::vector<Transition> _transitions;
    std::vector<std::string> _pendingTriggers;
    std::vector<TriggerRecord> _fired;
    std::string _currentState;
};

} // namespace engine
