/*
 * Checks a wildcard matcher and a whole-name comparison that both ignore the case of ASCII letters
 * but keep the code page bytes \x8e and \x84 apart.
 */
#include "platform/dos/FileNameMatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameMatchTest, WildcardsAndAsciiCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {"*.MSG", "12.msg", true},   {"*.MSG", "12.msgx", false}, {"?.MSG", "7.Msg", true},
        {"?.MSG", "12.MSG", false},  {"*", "", true},             {"", "", true},
        {"", "a", false},            {"a*b*c", "aXbYbZc", true},  {"a*b*c", "aXbYbZ", false},
        {"**.zip", "x.ZIP", true},   {"\x8e.TXT", "\x84.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNameMatches(c.pattern, c.name), c.expected) << c.pattern << " vs " << c.name;
}

TEST(FileNameMatchTest, ManyStarsOnALongName)
{
    // The name holds no 'b', so the first pattern must fail; a matcher that tried each way of
    // sharing 240 letters among the stars would practically never finish.
    std::string name(240, 'a');
    EXPECT_FALSE(fileNameMatches("*a*a*a*a*a*a*a*a*a*a*a*a*b", name));
    EXPECT_TRUE(fileNameMatches("*a*a*a*a*a*a*a*a*a*a*a*a*", name));
}

TEST(FileNameMatchTest, SameFileName)
{
    EXPECT_TRUE(sameFileName("OutBound", "OUTBOUND"));
    EXPECT_FALSE(sameFileName("OutBound", "OUTBOUNDS"));
    EXPECT_FALSE(sameFileName("\x8e", "\x84"));
}

} // namespace
