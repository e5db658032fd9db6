#pragma once

#include "engine/core/Utf8.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

/// A screen-space text label on the canvas.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    /// How many characters are drawn; -1 draws them all (letter-by-letter reveals lower it).
    int maxVisibleCharacters = -1;
    /// Characters of the text as last laid out.
    int characterCount() const { return CountCharacters(text); }
};

} // namespace engine
