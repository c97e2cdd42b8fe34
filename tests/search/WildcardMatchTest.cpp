/*
 * Checks the answers of wildcardMatches, first from a table of masks against whole texts, then
 * with a length shorter than the buffer.
 */
#include "search/WildcardMatch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WildcardMatchTest, SingleRetryMatching)
{
    struct Case {
        const char* mask;
        const char* text;
        bool caseSensitive;
        bool expected;
    };
    // With case ignored "*ZIP*" finds "pkzip", yet byte 0x8E still does not match 0x84; '[' in a
    // mask stands for itself.
    const Case cases[] = {
        {"*", "", true, true},
        {"", "", true, true},
        {"", "a", true, false},
        {"abc", "abc", true, true},
        {"abc", "abcd", true, false},
        {"abcd", "abc", true, false},
        {"a?c", "abc", true, true},
        {"*.ZIP", "A.ZIP", true, true},
        {"*.ZIP", "A.ZIPX", true, false},
        {"*.ZIP", "A.ZIP.ZIP", true, true},
        {"*zip*", "pkzip tools", true, true},
        {"*zip*", "pkzi", true, false},
        {"a*", "a", true, true},
        {"a**", "a", true, false},   // at the end of the text only one '*' may be left
        {"*aab", "aaab", true, true}, // the retry moves one position on
        {"*a*b*c", "xaybzc", true, true},
        {"*ZIP*", "pkzip", false, true},
        {"*ZIP*", "pkzip", true, false},
        {"*\x8e*", "\x84", false, false},
        {"[*", "[5]", false, true},
    };
    // A failed EXPECT_EQ does not end the loop, so the streamed mask and text tell which row
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatches(c.mask, c.text, std::strlen(c.text), c.caseSensitive), c.expected)
            << "mask '" << c.mask << "' text '" << c.text << "'";
}

TEST(WildcardMatchTest, LengthBoundsTheText)
{
    // Length 7 covers just "ABC.ZIP", so "*.ZIP" must match there and "*tools" must fail although
    // the buffer goes on.
    const char* text = "ABC.ZIP  tools";
    EXPECT_TRUE(wildcardMatches("*.ZIP", text, 7, true));
    EXPECT_FALSE(wildcardMatches("*tools", text, 7, true));
}

} // namespace
