#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>

namespace engine {

class Material;

/// Base of everything drawn: its material and its own property overrides. Drawn while enabled and active;
/// an enabled renderer is listed in its world's RenderRegistry, so the drawing pass finds it without
/// walking the object tree.
class Renderer : public Component {
public:
    /// Shared with the other renderers that use it; never changed through a renderer.
    std::shared_ptr<Material> material;
    /// Among see-through things at about the same distance (a badge's shadow, plate and number), higher
    /// orders draw later, over lower ones.
    int sortingOrder = 0;

    /// Copies this renderer's overrides into `block` (an empty block when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    bool HasPropertyBlock() const { return !_propertyBlock.isEmpty(); }
    /// The colour drawn: the "_Color" override if set, else the material's colour (white without one).
    Color ResolvedColor() const;
    /// Shown on screen: enabled and on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock _propertyBlock;
};

} // namespace engine
