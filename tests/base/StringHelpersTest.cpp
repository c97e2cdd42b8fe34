/*
 * Checks bounded copying, appending one character and case-blind comparison on small fixed
 * buffers, with the terminating NUL and the exact extent of each write as the main concern.
 */
#include "base/StringHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(StringHelpersTest, CopyBoundedStopsAtMaxAndTerminates)
{
    struct Case {
        const char* source;
        int max;
        const char* expected;
    };
    const Case cases[] = {
        {"2:240/5", 7, "2:240/5"},  // exactly max characters
        {"2:240/5.1", 7, "2:240/5"}, // longer source is cut
        {"abc", 10, "abc"},
        {"abc", 0, ""},
        {"abc", -3, ""},
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        char destination[16];
        // The filler makes a missing NUL or an extra write visible. For "abc" with max 10, index 4
        // must still hold 'x', so the rest of the buffer is not padded with zeros.
        std::memset(destination, 'x', sizeof destination);
        copyBounded(destination, c.source, c.max);
        EXPECT_STREQ(destination, c.expected) << c.source << " max " << c.max;
        EXPECT_EQ(destination[std::strlen(c.expected) + 1], 'x') << "wrote past the NUL";
    }
}

TEST(StringHelpersTest, AppendCharExtendsAndTerminates)
{
    char text[8] = "D:\\MD";
    appendChar(text, '\\');
    EXPECT_STREQ(text, "D:\\MD\\");
    // Two bytes are just enough for the new character and its NUL.
    char empty[2] = "";
    appendChar(empty, 'x');
    EXPECT_STREQ(empty, "x");
}

TEST(StringHelpersTest, CompareNoCaseFoldsAsciiLettersOnly)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // The last row fixes the direction of folding: '[' (0x5B) is below 'a' (0x61) but above 'A'
    // (0x41), so folding to upper case would turn the sign around.
    const Case cases[] = {
        {"FILES", "files", 0},
        {"Files.Bbs", "fILES.bBS", 0},
        {"\x8e", "\x84", 1},  // Ä and ä in code page 437 stay different
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"abc", "AB", 1},
        {"", "", 0},
        {"[", "a", -1},  // '[' is not folded: it sorts after 'A' but before 'a'
    };
    for (const auto& c : cases) {
        int result = compareNoCase(c.a, c.b);
        // Reduces any positive or negative difference to 1 or -1, to match the sign column.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(compareNoCase("a", "C"), 'a' - 'c') << "difference of the folded bytes";
}

} // namespace
