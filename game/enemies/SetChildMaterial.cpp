/*
 * Hands its material to the mesh renderers found from its object; without a material they stay as
 * they are.
 */
#include "game/enemies/SetChildMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void SetChildMaterial::SetMaterial() {
    if (!_material) return;
    for (engine::MeshRenderer* mesh : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        mesh->material = _material;
}

} // namespace game
