#include "filelists/MaskFind.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskFindTest, MatchesWithASingleRetryPoint)
{
    struct Case {
        const char* mask;
        const char* text;
        int last;  // position found in Last mode, -1 for none
        int first; // position found in First mode, -1 for none
    };
    const Case cases[] = {
        {"*Area: *", "Area: Utilities", 5, 0},
        {"*Area: *", "--- Area: Utilities ---", 9, 4},
        {"*Area: *", "AREA: X", -1, -1}, // case counts
        {"*Area: *", "Area:", -1, -1},
        {"Area", "Area", 3, 0},
        {"Area", "Area: X", -1, -1}, // no '*': the whole line must match
        {"A?ea*", "Area 1", 3, 0},
        {"*(*", "Utilities (12 files)", 10, 10},
        {"*.ZIP", "A.ZIP.BAK", 4, 1},      // the mask used up after a '*' ends the match at once
        {"*ab", "aXab", 3, 2},             // the retry forgets the failed start in First mode
        {"*", "anything", -1, -1},         // matched no character
        {"", "", -1, -1},
        {"abc**", "abc", -1, -1},          // more than a single '*' left at the end of the text
        {"abc*", "abc", 2, 0},
        {"x*y", "x", -1, -1},
    };
    for (const auto& c : cases) {
        const char* last = maskFind(c.mask, c.text, MaskMode::Last);
        const char* first = maskFind(c.mask, c.text, MaskMode::First);
        EXPECT_EQ(last ? int(last - c.text) : -1, c.last) << c.mask << " on " << c.text;
        EXPECT_EQ(first ? int(first - c.text) : -1, c.first) << c.mask << " on " << c.text;
    }
}

} // namespace
