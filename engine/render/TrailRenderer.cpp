/*
 * Keeps a trail listed with its world's EffectSimulation from OnEnable until OnDisable, each
 * running the base handler first.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/EffectSimulation.h"

namespace engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    EffectSimulation::Of(world()).Add(*this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    EffectSimulation::Of(world()).Remove(*this);
}

} // namespace engine
