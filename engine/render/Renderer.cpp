/*
 * Works out the colour a renderer is drawn in, and ties its place in the world's registry to being
 * enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Color Renderer::ResolvedColor() const {
    return _propertyBlock.GetColor(MaterialPropertyBlock::ColorProperty,
                                   material ? material->color : Color(1));
}

void Renderer::OnEnable() {
    RenderRegistry::Of(world()).Add(*this);
}

void Renderer::OnDisable() {
    RenderRegistry::Of(world()).Remove(*this);
}

} // namespace engine
