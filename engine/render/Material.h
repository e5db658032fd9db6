#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Picture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

/// Surface settings shared by the renderers that use it: a colour, named float properties and named
/// texture slots with their scroll offsets. Owned through std::shared_ptr by whoever authored it.
class Material : public Object {
public:
    explicit Material(std::string materialName = "Material") { name = std::move(materialName); }

    /// The main texture's slot name.
    static constexpr const char* MainTexture = "_MainTex";

    Color color{1, 1, 1, 1};
    /// Picture in the main texture slot; none draws plain colour.
    std::shared_ptr<Picture> mainTexture;
    /// Shaded by the sun and sky (and the rim light), or flat colour.
    bool lit = true;
    /// Blends over what lies behind (a texture with see-through parts); a colour alpha below 1 always does.
    bool transparent = false;

    bool HasFloat(const std::string& property) const { return _floats.count(property) > 0; }
    /// 0 for a property the material does not have.
    float GetFloat(const std::string& property) const;
    /// Sets (and declares, if new) a float property.
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }

    bool HasTexture(const std::string& slot) const { return _textureOffsets.count(slot) > 0; }
    /// Declares a texture slot (offset 0, 0) if it is not there yet.
    void AddTexture(const std::string& slot) { _textureOffsets.try_emplace(slot, Vector2(0)); }
    /// (0, 0) for a slot the material does not have.
    Vector2 GetTextureOffset(const std::string& slot = MainTexture) const;
    void SetTextureOffset(const std::string& slot, const Vector2& offset) { _textureOffsets[slot] = offset; }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexture); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(MainTexture, offset); }

private:
    std::map<std::string, float> _floats;
    std::map<std::string, Vector2> _textureOffsets;
};

} // namespace engine
