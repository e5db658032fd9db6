#pragma once

#include "engine/core/Math.h"
#include "engine/core/Utf8.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

/// A text label placed in the world (strength numbers over characters).
class TextMesh : public Renderer {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 1;
    /// How many characters are drawn; -1 draws them all (letter-by-letter reveals lower it).
    int maxVisibleCharacters = -1;
    /// Dark edge around the letters for reading over any background; 0 for none.
    float outlineWidth = 0.06f;
    Color outlineColor{0, 0, 0, 0.6f};
    /// Drawn over world geometry (badges) instead of hidden behind it.
    bool alwaysOnTop = false;
    /// Characters of the text as last laid out.
    int characterCount() const { return CountCharacters(text); }
};

} // namespace engine
