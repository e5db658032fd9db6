#pragma once

#include "engine/core/Math.h"

#include <map>
#include <string>

namespace engine {

/// Per-renderer overrides of material properties, so renderers sharing one material can differ (a body
/// coloured by strength). A plain value: a renderer keeps its own copy.
class MaterialPropertyBlock {
public:
    /// The colour property the renderer multiplies into its material's colour.
    static constexpr const char* ColorProperty = "_Color";

    void SetColor(const std::string& property, const Color& value) { _colors[property] = value; }
    bool HasColor(const std::string& property) const { return _colors.count(property) > 0; }
    /// `fallback` for a property the block does not set.
    Color GetColor(const std::string& property, const Color& fallback = Color(1)) const {
        const auto found = _colors.find(property);
        return found == _colors.end() ? fallback : found->second;
    }
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    bool HasFloat(const std::string& property) const { return _floats.count(property) > 0; }
    float GetFloat(const std::string& property, float fallback = 0) const {
        const auto found = _floats.find(property);
        return found == _floats.end() ? fallback : found->second;
    }
    bool isEmpty() const { return _colors.empty() && _floats.empty(); }
    void Clear() {
        _colors.clear();
        _floats.clear();
    }

private:
    std::map<std::string, Color> _colors;
    std::map<std::string, float> _floats;
};

} // namespace engine
