/*
 * Looks up a material's named floats and texture offsets with a search that never inserts, so
 * asking for an unknown name declares nothing.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& property) const {
    const auto found = _floats.find(property);
    return found == _floats.end() ? 0.0f : found->second;
}

Vector2 Material::GetTextureOffset(const std::string& slot) const {
    const auto found = _textureOffsets.find(slot);
    return found == _textureOffsets.end() ? Vector2(0) : found->second;
}

} // namespace engine
