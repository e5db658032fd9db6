#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace game {

/// Stage authoring: gives every mesh on its object and below it one material.
class SetChildMaterial : public engine::Component {
public:
    std::shared_ptr<engine::Material> _material;

    /// Authoring only; nothing calls it during play.
    void SetMaterial();
};

} // namespace game
