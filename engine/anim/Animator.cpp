/*
 * Moves a rig through named states and poses it from their clips. Update first lets a pending
 * trigger change the state; with clips present it then advances both clocks, follows a finished
 * one-shot clip to its `next`, and poses the rig. Entering a state keeps the last pose as the
 * start of the fade. Renderers and bones are looked up once and cached.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace engine {

void Animator::AddState(const std::string& name) {
    if (std::find(_states.begin(), _states.end(), name) != _states.end()) return;
    _states.push_back(name);
    if (_currentState.empty()) _currentState = name;
}

// Only `to` is registered as a state, so on an animator that has none yet the first call makes its
// target the starting state.
void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    AddState(to);
    _transitions.push_back({from, trigger, to});
}

// Each call is recorded, but a trigger still pending is not queued twice, so setting it again
// before it is consumed leads to one transition.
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
    TakeTransition();
    if (clips.empty()) return;
    _stateTime += world().time.deltaTime();
    _fadeTime += world().time.deltaTime();
    const auto clip = clips.find(_currentState);
    if (clip != clips.end() && clip->second && !clip->second->loop && !clip->second->next.empty() &&
        _stateTime >= clip->second->duration)
        Enter(clip->second->next);
    PoseRig();
}

bool Animator::TakeTransition() {
    // One transition a frame at most, the earliest set trigger that the current state can take.
    for (const std::string& trigger : _pendingTriggers) {
        const auto taken = std::find_if(_transitions.begin(), _transitions.end(), [&](const Transition& t) {
            return t.trigger == trigger && (t.from.empty() || t.from == _currentState);
        });
        if (taken == _transitions.end()) continue;
        // `trigger` refers into _pendingTriggers, which ResetTrigger erases from, so the name is
        // copied first; returning right after keeps the loop off its invalidated iterators.
        const std::string consumed = trigger;
        ResetTrigger(consumed);
        Enter(taken->to);
        return true;
    }
    return false;
}

void Animator::Enter(const std::string& state) {
    _currentState = state;
    // _pose is the blended result, so a change in mid-fade goes on from the pose last shown
    // instead of jumping.
    _fadeFrom = _pose;
    _stateTime = 0;
    _fadeTime = 0;
}

void Animator::PoseRig() {
    const auto clip = clips.find(_currentState);
    const Pose target = clip != clips.end() && clip->second ? clip->second->Sample(_stateTime) : Pose{};
    // 0.05 s into a 0.2 s fade gives 0.25 before easing; a duration of 0 or less avoids the
    // division and shows the target at once.
    const float fade = crossFadeDuration > 0 ? math::Clamp01(_fadeTime / crossFadeDuration) : 1;
    _pose = fade >= 1 ? target : BlendPoses(_fadeFrom, target, Evaluate(crossFadeEase, fade));

    if (!_rigFound) {
        _rigFound = true;
        for (SkinnedMeshRenderer* skin : gameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true))
            _skins.emplace_back(skin);
    }
    for (const Handle<SkinnedMeshRenderer>& skin : _skins)
        if (skin) skin->pose = _pose;
    for (const BonePose& posed : _pose) {
        Bone* bone = FindBone(posed.bone);
        if (!bone || !bone->object) continue;
        GameObject& object = *bone->object;
        if (auto* joint = object.GetComponent<ConfigurableJoint>()) {
            joint->SetTargetRotation(posed.rotation);
            continue;
        }
        const Rigidbody* body = object.GetComponent<Rigidbody>();
        if (body && !body->isKinematic()) continue;
        object.transform().SetLocalPosition(bone->restPosition + posed.offset);
        object.transform().SetLocalRotation(bone->restRotation * posed.rotation);
    }
}

// The returned pointer refers into _bones and holds only until a later call adds a bone. A name
// that is not found is cached too, with a null object, so it is not searched for again.
Animator::Bone* Animator::FindBone(const std::string& name) {
    for (Bone& bone : _bones)
        if (bone.name == name) return &bone;
    // Looked up once per bone name, depth first below this object; the rest placement is kept from then.
    GameObject* found = nullptr;
    std::vector<GameObject*> open{&gameObject()};
    while (!open.empty() && !found) {
        GameObject* at = open.back();
        open.pop_back();
        // Children are pushed last to first so the first is opened next; among siblings of one
        // name the lowest index wins, being assigned last.
        for (std::size_t i = at->childCount(); i-- > 0;) {
            GameObject& child = at->GetChild(i);
            if (child.name == name) found = &child;
            open.push_back(&child);
        }
    }
    _bones.push_back({name, found, found ? found->transform().localPosition() : Vector3(0),
                      found ? found->transform().localRotation() : Quaternion(1, 0, 0, 0)});
    return &_bones.back();
}

} // namespace engine
