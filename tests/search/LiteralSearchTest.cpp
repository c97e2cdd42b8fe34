/*
 * Checks the literal search against a plain character-by-character comparison and against a few
 * fixed cases. Both finders are brought to the same form, an index or npos, so their results can
 * be compared directly. Random texts cover the general behaviour; the other tests cover positions
 * in a long text, text that ends too early, and the limits of case folding.
 */
#include "search/LiteralSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The first place by plain comparison, folding a-z only.
size_t naiveFind(const std::string& text, const std::string& literal, bool caseSensitive)
{
    // Bytes from 0x80 up stay as they are whether char is signed or not, because they fall outside
    // a to z either way.
    auto fold = [&](char c) { return !caseSensitive && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (size_t start = 0; start + literal.size() <= text.size(); ++start) {
        size_t index = 0;
        while (index < literal.size() && fold(text[start + index]) == fold(literal[index]))
            ++index;
        if (index == literal.size())
            return start;
    }
    return std::string::npos;
}

// Turns the pointer into an index and null into npos, the form naiveFind() gives.
size_t found(const std::string& text, const std::string& literal, bool caseSensitive)
{
    const char* at = LiteralSearch(literal.data(), literal.size(), caseSensitive).find(text.data(), text.size());
    return at ? size_t(at - text.data()) : std::string::npos;
}

// Random texts over an alphabet where the literal's characters are common,
// so candidates that fail come up in every block, and both letter cases,
// umlauts (never folded) and the marks the search folds around.
TEST(LiteralSearchTest, FindsTheFirstPlaceAsAPlainComparison)
{
    const std::string alphabet = "aAbBzZ .e\x84\x8e@`[{\r\n";
    std::mt19937 random(1994);
    // The length runs from 0 to most inclusive, so empty literals, empty texts and texts shorter
    // than the literal come up too.
    auto pick = [&](size_t most) {
        std::string text(std::uniform_int_distribution<size_t>(0, most)(random), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };
    // Counts the finds of non-empty literals. Without the check at the end, a change to the
    // generator that made hits rare would leave the test passing while it compared little but
    // misses.
    int hits = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string literal = pick(5);
        const std::string text = pick(round % 2 ? 40 : 200);
        for (bool caseSensitive : {false, true}) {
            const size_t expected = naiveFind(text, literal, caseSensitive);
            ASSERT_EQ(found(text, literal, caseSensitive), expected)
                << "literal '" << literal << "' text '" << text << "' case " << caseSensitive;
            hits += expected != std::string::npos && !literal.empty() ? 1 : 0;
        }
    }
    EXPECT_GT(hits, 2000);
}

TEST(LiteralSearchTest, FindsALiteralAtEveryPlaceOfLongText)
{
    const std::string literal = "K RAM";
    // Places 0 to 95, so the literal also stands at the very start and the very end of the 100
    // characters.
    for (size_t at = 0; at + literal.size() <= 100; ++at) {
        // The filler is the literal's first letter in the other case, so with folding each place
        // before the literal looks like a start.
        std::string text(100, 'k');
        text.replace(at, literal.size(), "k ram");
        EXPECT_EQ(found(text, literal, false), at);
        EXPECT_EQ(found(text, literal, true), std::string::npos);
        // The text now ends one character before the literal does, for example "k ra" at place 0,
        // so a search that read past the given size would find it.
        EXPECT_EQ(found(text.substr(0, at + literal.size() - 1), literal, false), std::string::npos);
    }
}

TEST(LiteralSearchTest, FoldsOnlyTheAsciiLetters)
{
    struct Case {
        const char* text;
        const char* literal;
        bool found;
    };
    const Case cases[] = {
        {"PKZIP.EXE", "zip", true},
        {"\x84rger", "\x8erger", false}, // umlauts keep their case
        {"a@b", "a`b", false},           // '@' and '`' differ by the case bit alone
        {"[X]", "{x}", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.text, c.literal, false) != std::string::npos, c.found) << c.text << " / " << c.literal;
}

} // namespace
