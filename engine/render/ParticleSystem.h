#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// A particle effect: Play starts it (a burst of `burstCount` particles, then emission for `duration`, or
/// until stopped when it loops), Stop ends the emission and lets live particles fade.
class ParticleSystem : public Renderer {
public:
    /// Particles emitted at once when it plays.
    int burstCount = 10;
    /// Emission time of one play, in game seconds.
    float duration = 1;
    bool loop = false;

    void Play();
    void Stop();
    /// Emitting now: played and not stopped, and, unless it loops, within `duration` of the play.
    bool isEmitting() const;
    /// Times Play was called since creation.
    int playCount() const { return _playCount; }

private:
    bool _playing = false;
    double _playTime = 0;
    int _playCount = 0;
};

} // namespace engine
