#pragma once

#include "engine/core/Math.h"
#include "engine/render/Model.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace engine {

/// Keyframed turns and shifts of named bones over time. Between two keys a bone moves along `ease`; a
/// looping clip wraps its time, a one-shot clip holds its last key and then hands over to `next`.
class AnimationClip {
public:
    struct Key {
        float time;
        /// Turn away from the rest pose, Euler degrees (z, then x, then y).
        Vector3 euler{0};
        Vector3 offset{0};
    };
    struct Track {
        std::string bone;
        /// In ascending time.
        std::vector<Key> keys;
    };

    float duration = 1;
    bool loop = true;
    Ease ease = Ease::InOutSine;
    /// State a one-shot clip goes to when it ends; empty holds the last pose.
    std::string next;
    std::vector<Track> tracks;

    /// Adds a key to the bone's track (keys must come in ascending time per bone).
    AnimationClip& AddKey(const std::string& bone, float time, const Vector3& euler,
                          const Vector3& offset = Vector3(0));
    /// The pose at `time` seconds since the clip began.
    Pose Sample(float time) const;
};

/// A mix of two poses: `weight` 0 is `from`, 1 is `to`; bones missing from one side count as at rest.
Pose BlendPoses(const Pose& from, const Pose& to, float weight);

} // namespace engine
