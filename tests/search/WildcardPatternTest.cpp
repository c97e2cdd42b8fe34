#include "search/WildcardMatch.h"
#include "search/WildcardPattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The prepared pattern must answer exactly as the single-retry matcher,
// whatever the mask's shape: random masks and texts over a small alphabet
// with both letter cases, an umlaut and the wildcard characters.
TEST(WildcardPatternTest, AnswersAsTheSingleRetryMatcher)
{
    const std::string maskAlphabet = "aAbZ.*?\x84[";
    const std::string textAlphabet = "aAbBzZ.\x84\x8e[{ \r\n";
    std::mt19937 random(20260101);
    auto pick = [&](const std::string& alphabet, size_t maximum) {
        std::string text(std::uniform_int_distribution<size_t>(0, maximum)(random), ' ');
        for (char& c : text)
            c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        return text;
    };
    int literalShapes = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string mask = pick(maskAlphabet, 6);
        if (round % 3 == 0) // the common shapes, more often than chance gives them
            mask = std::string(round % 2 ? "*" : "") + pick("aAbZ.\x84[", 4) + (round % 5 ? "*" : "");
        literalShapes += mask.find('?') == std::string::npos ? 1 : 0;
        WildcardPattern pattern;
        pattern.prepare(mask.c_str());
        for (int text = 0; text < 20; ++text) {
            const std::string subject = pick(textAlphabet, text < 10 ? 8 : 70);
            for (bool caseSensitive : {false, true})
                ASSERT_EQ(pattern.matches(subject.data(), subject.size(), caseSensitive),
                    wildcardMatches(mask.c_str(), subject.data(), subject.size(), caseSensitive))
                    << "mask '" << mask << "' text '" << subject << "' case " << caseSensitive;
        }
    }
    EXPECT_GT(literalShapes, 5000);
}

// Long texts with the literal at every position, the ends of sixteen-byte
// blocks included, and a text that stops one character short of it.
TEST(WildcardPatternTest, FindsTheLiteralAtEveryPosition)
{
    WildcardPattern pattern;
    pattern.prepare("*ZiP*");
    for (size_t length = 3; length < 70; ++length)
        for (size_t at = 0; at + 3 <= length; ++at) {
            std::string text(length, 'x');
            text.replace(at, 3, "zIp");
            EXPECT_TRUE(pattern.matches(text.data(), text.size(), false)) << length << " " << at;
            EXPECT_FALSE(pattern.matches(text.data(), text.size(), true)) << length << " " << at;
            EXPECT_FALSE(pattern.matches(text.data(), at + 2, false)) << length << " " << at;
        }
}

} // namespace
