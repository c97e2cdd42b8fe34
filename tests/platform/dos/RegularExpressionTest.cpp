#include "platform/dos/RegularExpression.h"
#include "platform/dos/RegularExpressionLiteral.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <random>
#include <regex.h>
#include <string>
#include <thread>

namespace {

// What regexec alone says: the POSIX matcher the grammar comes from.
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

bool acceptedByRegcomp(const std::string& pattern)
{
    regex_t compiled;
    if (regcomp(&compiled, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0)
        return false;
    regfree(&compiled);
    return true;
}

bool matches(const char* pattern, const std::string& text)
{
    auto program = RegularExpression::compile(pattern);
    return program && program->matchesAnywhere(text.data(), text.size());
}

// Random patterns of the classic grammar answer as regexec wherever both
// accept the pattern, and every text they match holds their literal; apart from the differences the README names: an
// escaped letter or digit, and '^' or '$' inside a pattern (regexec takes
// "$." to match before a line feed; here '$' is only the end of the text).
TEST(RegularExpressionTest, AnswersAsRegexecWhereTheGrammarsAgree)
{
    const std::string pieces[] = {"a", "b", "ab", "K", " ", ".", "*", "+", "?", "|", "(", ")", "[ab]", "[^a]", "^",
        "$", "{2}", "{1,}", "\\.", "\\", "[[:digit:]]", "0", "9", "[0-9]", "}", "{", "\r\n"};
    const std::string letters = "abK09. \r\n";
    std::mt19937 random(4711);
    auto choose = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    int compared = 0;
    int matched = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string pattern;
        bool agreed = true;
        const size_t count = 1 + choose(6);
        for (size_t index = 0; index < count; ++index) {
            const std::string& piece = pieces[choose(std::size(pieces))];
            agreed = agreed && !(piece == "^" && index > 0) && !(piece == "$" && index + 1 < count);
            agreed = agreed && !(!pattern.empty() && pattern.back() == '\\' && std::isalnum(piece[0]));
            pattern += piece;
        }
        auto program = RegularExpression::compile(pattern.c_str());
        if (!agreed || !program || !acceptedByRegcomp(pattern))
            continue;
        ++compared;
        for (int text = 0; text < 10; ++text) {
            std::string subject;
            for (size_t length = choose(14); length > 0; --length)
                subject += letters[choose(letters.size())];
            const bool found = plainRegexec(pattern, subject);
            ASSERT_EQ(program->matchesAnywhere(subject.data(), subject.size()), found)
                << "pattern '" << pattern << "' text '" << subject << "'";
            if (found) {
                ASSERT_NE(subject.find(regularExpressionLiteral(pattern.c_str())), std::string::npos)
                    << "pattern '" << pattern << "' text '" << subject << "'";
            }
            matched += found ? 1 : 0;
        }
    }
    EXPECT_GT(compared, 5000);
    EXPECT_GT(matched, 5000);
}

// The reading the search asks for, and where it parts from regexec.
TEST(RegularExpressionTest, ReadsPatternsAsTheSearchNeeds)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"^A.*Z$", "A\r\nmiddle\r\nZ", true}, // '.' takes line ends, anchors are the text's ends
        {"^middle", "A\r\nmiddle", false},
        {"A$.", "A\r\nB", false},              // regexec finds this one
        {"zip", "ZIP", false},                 // always case-sensitive
        {"\x84+\x81" "ber", "\x84\x84\x81" "ber", true},     // bytes of a code page match themselves
        {"^.$", "\x8e", true},                 // one byte, one character
        {"a{,2}", "a{,2}", true},              // not a repetition: plain characters
        {"\\n", "\n", true},                   // regexec reads "\n" as the letter n
        {"\\n", "n", false},
        {"[\\]]", "]", true},                  // a backslash escapes in a class too
        {"[[:alpha:]]+[0-9]", "zip2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches(c.pattern, c.text), c.found) << c.pattern << " in " << c.text;
}

TEST(RegularExpressionTest, InvalidPatternsGiveNoProgram)
{
    for (const char* pattern : {"a(b", "a)", "(a)\\1", "\\d", "[a", "(?i)a", "a{1001}", "*a"})
        EXPECT_FALSE(RegularExpression::compile(pattern)) << pattern;
}

TEST(RegularExpressionTest, LiteralsAreLookedForInTheBoundedTextOnly)
{
    auto program = RegularExpression::compile("[0-9]+ Bytes");
    ASSERT_TRUE(program);
    const std::string text = "2ALL.ZIP  11258 Bytes  archiver";
    EXPECT_TRUE(program->matchesAnywhere(text.data(), text.size()));
    EXPECT_FALSE(program->matchesAnywhere(text.data(), 20));
    // The literal's rare character ('B') at every place of the text, the
    // literal whole or cut at either end of it.
    for (const std::string& around : {std::string("1 Bytes"), std::string("Bytes 1 Byte"), std::string("1 Bytes x"),
             std::string("x1 Bytes"), std::string("1 Byte"), std::string(" Bytes"), std::string("B1 BBytes")}) {
        const bool found = around.find(" Bytes") != std::string::npos && around.find("1 Bytes") != std::string::npos;
        EXPECT_EQ(program->matchesAnywhere(around.data(), around.size()), found) << around;
    }
}

// Patterns that make a backtracking matcher (and regexec, quadratically)
// take ages on long texts end at once here: a text a hundred times longer
// still completes well within the watchdog. Patterns without a literal,
// or with one the text holds, make the matcher itself do the work.
TEST(RegularExpressionTest, PathologicalPatternsTakeLinearTime)
{
    struct Case {
        const char* pattern;
        char filler;
        const char* tail;
        bool found;
    };
    const Case cases[] = {
        {"(a|aa)*(b|bb)*c", 'a', "", false},
        {"(a|aa)*(b|bb)*[c]", 'a', "", false},
        {"(a|aa)*(b|bb)*[c]", 'a', "bc", true},
        {"(a*)*b", 'a', "", false},
        {"(x+x+)+y", 'x', "-y", false},
        {"(.*a){12}c", 'a', "c", true},
    };
    auto work = std::make_shared<std::packaged_task<std::string()>>([&cases] {
        std::string failures;
        for (size_t length : {size_t(10000), size_t(1000000)})
            for (const Case& c : cases) {
                const std::string text = std::string(length, c.filler) + c.tail;
                if (matches(c.pattern, text) != c.found)
                    failures += std::string(c.pattern) + " on " + std::to_string(length) + "; ";
            }
        return failures;
    });
    std::future<std::string> result = work->get_future();
    std::thread([work] { (*work)(); }).detach();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "a pattern took too long";
    EXPECT_EQ(result.get(), "");
}

TEST(RegularExpressionTest, LiteralIsWhatEveryMatchContains)
{
    struct Case {
        const char* pattern;
        const char* literal;
    };
    const Case cases[] = {
        {"[0-9]+ Bytes", " Bytes"},
        {"^ZIP[0-9]*\\.EXE$", ".EXE"},
        {"abc?de", "ab"},
        {"ab{2}cdef", "cdef"},
        {"a|bcd", ""},                      // an alternative at the top: nothing is certain
        {"(a|b)cd(e|f)", "cd"},
        {"x(yz)*w", "x"},
        {"[\\]x]abc", "abc"},               // the class ends at the second ']'
        {"[]ab]cd", "cd"},
        {"[[:alpha:]]word", "word"},
        {"\\x41BC", "BC"},                  // the escape is one character, not "41"
        {"\\101AB", "AB"},
        {"\\.zip", ".zip"},
        {"one\\r\\ntwo", "one"},
        {"a{,2}bc", "bc"},
        {"(", ""},
        {"[abc", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(regularExpressionLiteral(c.pattern), c.literal) << c.pattern;
}

} // namespace
