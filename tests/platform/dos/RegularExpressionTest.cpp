#include "platform/dos/RegularExpression.h"

#include <gtest/gtest.h>

#include <random>
#include <regex.h>
#include <string>

namespace {

// What regexec alone says, without the literal the matcher looks for first.
bool plainRegexec(const std::string& pattern, const std::string& text)
{
    regex_t compiled;
    if (regcomp(&compiled, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0)
        return false;
    regmatch_t bounds{0, static_cast<regoff_t>(text.size())};
    bool found = regexec(&compiled, text.data(), 1, &bounds, REG_STARTEND) == 0;
    regfree(&compiled);
    return found;
}

TEST(RegularExpressionTest, AnswersAsRegexecForEveryPattern)
{
    const std::string pieces[] = {"a", "b", "ab", "K", " ", ".", "*", "+", "?", "|", "(", ")", "[ab]", "[^a]", "^",
        "$", "{2}", "{1,}", "\\.", "\\", "[[:digit:]]", "0", "9", "[0-9]", "}", "{", "\r\n"};
    const std::string letters = "abK09. \r\n";
    std::mt19937 random(4711);
    auto choose = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    int compiled = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string pattern;
        for (size_t count = 1 + choose(6); count > 0; --count)
            pattern += pieces[choose(std::size(pieces))];
        auto program = RegularExpression::compile(pattern.c_str());
        if (!program)
            continue;
        ++compiled;
        for (int text = 0; text < 10; ++text) {
            std::string subject;
            for (size_t length = choose(14); length > 0; --length)
                subject += letters[choose(letters.size())];
            ASSERT_EQ(program->matchesAnywhere(subject.data(), subject.size()), plainRegexec(pattern, subject))
                << "pattern '" << pattern << "' text '" << subject << "'";
        }
    }
    EXPECT_GT(compiled, 5000);
}

TEST(RegularExpressionTest, LiteralsAreLookedForInTheBoundedTextOnly)
{
    auto program = RegularExpression::compile("[0-9]+ Bytes");
    ASSERT_TRUE(program);
    const std::string text = "2ALL.ZIP  11258 Bytes  archiver";
    EXPECT_TRUE(program->matchesAnywhere(text.data(), text.size()));
    EXPECT_FALSE(program->matchesAnywhere(text.data(), 20));
    EXPECT_FALSE(RegularExpression::compile("a(b"));
}

} // namespace
