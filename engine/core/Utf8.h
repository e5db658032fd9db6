#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Number of characters (code points) of UTF-8 text: every byte that does not continue a sequence.
inline int CountCharacters(std::string_view text) {
    int count = 0;
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

/// The start of `text`, at most `maxBytes` bytes long and cut between characters, with "..." when cut:
/// a message quotes a bad file by an excerpt, never whole.
inline std::string Excerpt(std::string_view text, std::size_t maxBytes = 160) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "...";
}

} // namespace engine
