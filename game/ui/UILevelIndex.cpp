/*
 * Writes a level number into its text label, if one is assigned.
 */
#include "game/ui/UILevelIndex.h"

#include <string>

namespace game {

void UILevelIndex::SetText(int index) {
    if (_text) _text->text = std::to_string(index);
}

} // namespace game
