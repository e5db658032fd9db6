#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <string>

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

    // How the particles move and look, read by the world's EffectSimulation and the drawing pass.
    /// Particles per second while emitting, besides the burst.
    float rateOverTime = 0;
    /// Seconds a particle lives.
    float lifetime = 0.8f;
    /// Width of a particle in world units; it shrinks to `endSizeFactor` of that by its end.
    float startSize = 0.3f;
    float endSizeFactor = 0.2f;
    /// Speed out of the emitter in world units per second, spread over a cone around +y of the object
    /// (`spread` 0 straight up, 1 every direction).
    float startSpeed = 3;
    float spread = 0.6f;
    /// Downward acceleration in world units per second squared.
    float gravity = 6;
    /// Radius of the disc (in the object's xz plane) the particles start from.
    float shapeRadius = 0.2f;
    /// Picture drawn per particle; the colour tints it and fades out over its life.
    std::string sprite = "Circle";
    Color startColor{1, 1, 1, 1};
    /// Turns of a particle per second.
    float spin = 0;
    /// Game time of the latest Play.
    double playTime() const { return _playTime; }

    void Play();
    void Stop();
    /// Emitting now: played and not stopped, and, unless it loops, within `duration` of the play.
    bool isEmitting() const;
    /// Times Play was called since creation.
    int playCount() const { return _playCount; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _playing = false;
    double _playTime = 0;
    int _playCount = 0;
};

} // namespace engine
