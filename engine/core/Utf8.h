#pragma once

#include <string_view>

namespace engine {

/// Number of characters (code points) of UTF-8 text: every byte that does not continue a sequence.
inline int CountCharacters(std::string_view text) {
    int count = 0;
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace engine
