#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace engine {

/// A prepared list of effects (a camera shake, a particle burst, a haptic pulse) that the game only plays.
/// Playing runs every effect in order and counts the play.
class FeedbackSet : public Component {
public:
    std::vector<std::function<void()>> effects;

    void PlayFeedbacks() {
        ++_playCount;
        for (const auto& effect : effects)
            if (effect) effect();
    }
    /// Plays since creation.
    int playCount() const { return _playCount; }

private:
    int _playCount = 0;
};

} // namespace engine
