/*
 * Checks that UTF-8 text is counted by character, whether one takes one, two or four bytes.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, CountsCharactersNotBytes) {
    EXPECT_EQ(engine::CountCharacters(""), 0);
    EXPECT_EQ(engine::CountCharacters("1,200"), 5);
    // The literal is split because a hex escape swallows the hex digits after it, and "e" is one.
    EXPECT_EQ(engine::CountCharacters("Gr\xC3\xBC\xC3\x9F"
                                      "e"),
              5);                                               // two-byte letters
    EXPECT_EQ(engine::CountCharacters("\xF0\x9F\x98\x80!"), 2); // a four-byte emoji
}
