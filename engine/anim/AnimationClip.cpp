/*
 * Turns keyframes into poses and mixes two poses into one. AddKey gathers keys into one track per
 * bone, Sample interpolates each track at a moment, and BlendPoses joins two such results bone by
 * bone. A bone without keys is left out of the sampled pose, and the blend then takes it as a
 * default BonePose.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip& AnimationClip::AddKey(const std::string& bone, float time, const Vector3& euler,
                                     const Vector3& offset) {
    auto track = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) { return t.bone == bone; });
    if (track == tracks.end()) {
        tracks.push_back({bone, {}});
        track = tracks.end() - 1;
    }
    // Keys stay in call order and are never sorted, so add each bone's keys by rising time: the
    // binary search in Sample relies on it.
    track->keys.push_back({time, euler, offset});
    return *this;
}

Pose AnimationClip::Sample(float time) const {
    if (loop && duration > 0) {
        time = std::fmod(time, duration);
        // fmod keeps the sign of its input: with duration 2, time -0.5 stays -0.5 and becomes 1.5
        // here.
        if (time < 0) time += duration;
    } else {
        time = std::clamp(time, 0.0f, duration);
    }
    Pose pose;
    for (const Track& track : tracks) {
        if (track.keys.empty()) continue;
        // Looping clips run from the last key back to the first over the rest of the duration.
        const auto after =
            std::upper_bound(track.keys.begin(), track.keys.end(), time,
                             [](float t, const AnimationClip::Key& key) { return t < key.time; });
        const AnimationClip::Key* a;
        const AnimationClip::Key* b;
        float span, into;
        if (after == track.keys.begin()) {
            a = b = &track.keys.front();
            span = 1;
            into = 0;
        } else if (after == track.keys.end()) {
            a = &track.keys.back();
            b = loop ? &track.keys.front() : a;
            // Looping with duration 1 and keys at 0 and 0.75, time 0.875 gives span 0.25 and into
            // 0.125, halfway back to the first key. Without looping a equals b, so the last key
            // holds.
            span = duration - a->time + b->time;
            into = time - a->time;
        } else {
            a = &*(after - 1);
            b = &*after;
            span = b->time - a->time;
            into = time - a->time;
        }
        // Easing restarts between each pair of keys rather than running once over the clip.
        const float u = span > 0 ? Evaluate(ease, std::clamp(into / span, 0.0f, 1.0f)) : 1;
        pose.push_back({track.bone, math::Slerp(math::Euler(a->euler), math::Euler(b->euler), u),
                        glm::mix(a->offset, b->offset, u)});
    }
    return pose;
}

Pose BlendPoses(const Pose& from, const Pose& to, float weight) {
    const auto find = [](const Pose& pose, const std::string& bone) -> const BonePose* {
        for (const BonePose& entry : pose)
            if (entry.bone == bone) return &entry;
        return nullptr;
    };
    Pose mixed;
    const BonePose rest;
    for (const BonePose& target : to) {
        const BonePose* source = find(from, target.bone);
        const BonePose& start = source ? *source : rest;
        mixed.push_back({target.bone, math::Slerp(start.rotation, target.rotation, weight),
                         glm::mix(start.offset, target.offset, weight)});
    }
    // Bones only in the old pose ease out to rest instead of vanishing at once; at weight 1 they
    // are still listed, at rest.
    for (const BonePose& source : from)
        if (!find(to, source.bone))
            mixed.push_back({source.bone, math::Slerp(source.rotation, rest.rotation, weight),
                             glm::mix(source.offset, rest.offset, weight)});
    return mixed;
}

} // namespace engine
