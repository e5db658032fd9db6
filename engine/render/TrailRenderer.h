#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// A fading ribbon behind a moving object, laid by the world's EffectSimulation.
class TrailRenderer : public Renderer {
public:
    /// Whether the trail grows behind the object; existing segments fade out either way.
    bool emitting = true;
    /// How long a segment stays, in game seconds.
    float time = 0.5f;
    float width = 0.2f;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
