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
    /// Characters of the text as last laid out.
    int characterCount() const { return CountCharacters(text); }
};

} // namespace engine
