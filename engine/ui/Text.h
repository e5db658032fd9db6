#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Utf8.h"

#include <string>

namespace engine {

/// A screen-space text label on the canvas.
class Text : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 36;
    /// How many characters are drawn; -1 draws them all (letter-by-letter reveals lower it).
    int maxVisibleCharacters = -1;
    /// Characters of the text as last laid out.
    int characterCount() const { return CountCharacters(text); }
};

} // namespace engine
