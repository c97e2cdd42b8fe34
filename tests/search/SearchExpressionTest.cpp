/*
 * Compiles search expressions and evaluates them on entries in the form the list reader gives.
 * Most tests are tables of expression, entry, case flag and expected result that go through
 * expectCases(), which compiles a new expression for each row. Where the result alone does not
 * show how an expression was understood, the tests look at the tree of nodes and their patterns.
 * The last test compiles and matches on several threads at once.
 */
#include "search/SearchExpression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// An entry as the list reader gathers it: every line followed by CR LF.
std::string entry(const std::string& nameLine, const std::vector<std::string>& continuation = {})
{
    std::string text = nameLine + "\r\n";
    for (const auto& line : continuation)
        text += line + "\r\n";
    return text;
}

// The name ends at the first blank, tab or CR. An entry built by entry() has a CR after its first
// line, so a place is found even for a name alone: "xabc}" gives 5.
unsigned nameLengthOf(const std::string& text)
{
    return static_cast<unsigned>(text.find_first_of(" \t\r"));
}

struct Case {
    const char* expression;
    std::string text;
    bool caseSensitive;
    int expected;
};

void expectCases(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        SearchExpression expression;
        expression.compile(c.expression);
        EXPECT_EQ(expression.matches(c.text.c_str(), nameLengthOf(c.text), c.caseSensitive), c.expected)
            << "expression '" << c.expression << "' on '" << c.text << "'";
    }
}

// zipTools has "ZIP" only in its description, zipBeta in both the name and the description, and
// arjTools has "dos" only on its continuation line. The rows below rely on these differences.
const std::string zipTools = entry("PKZ204G.EXE  202k  PKZIP compression tools");
const std::string zipBeta = entry("ZIPBETA.ZIP  12k  zip beta release");
const std::string arjTools = entry("ARJ241.EXE  200k  ARJ archiver", {"     dos tools"});

// A term without a prefix is compared with the whole entry, '@' takes the name alone and '~' what
// follows the name. So "@*.ZI" fails on ZIPBETA.ZIP, as the final P is left over.
TEST(SearchExpressionTest, WildcardTerms)
{
    expectCases({
        {"", zipTools, false, 0},
        {"*zip*", zipTools, false, 1},
        {"*Zip*", zipTools, false, 1},
        {"*Zip*", zipTools, true, 0},
        {"*ZIP*", zipTools, true, 1},
        {"zip", zipTools, false, 0},                 // a plain word must be the whole entry
        {"@*.ZIP", zipBeta, false, 1},
        {"@*.ZIP", zipTools, false, 0},
        {"@*.ZI", zipBeta, false, 0},                // the name must end there
        {"@PKZ???G.EXE", zipTools, false, 1},
        {"~*tools*", arjTools, false, 1},
        {"~*ARJ241*", arjTools, false, 0},           // the name is not part of the rest
        {"*dos tools*", arjTools, false, 1},         // continuation lines belong to the entry
        {"*\x84*", entry("UMLAUT.TXT  \x84"), false, 1},
        {"*\x8e*", entry("UMLAUT.TXT  \x84"), false, 0},  // umlauts are not folded
    });
}

TEST(SearchExpressionTest, OperatorsRunLeftToRightWithoutPrecedence)
{
    // The extension TXT has none of the letters a, b and c, so an entry holds just the letters it
    // is named for. The first row tells the two readings apart: (a or b) and c is 0 for an entry
    // with only a, while a or (b and c) would be 1.
    const std::string onlyA = entry("A.TXT a");
    const std::string aAndC = entry("AC.TXT a c");
    const std::string bAndC = entry("BC.TXT b c");
    const std::string onlyC = entry("C.TXT c");
    expectCases({
        {"*a*|*b*&*c*", onlyA, false, 0},
        {"*a*|*b*&*c*", aAndC, false, 1},
        {"*a*|*b*&*c*", bAndC, false, 1},
        {"*a*|*b*&*c*", onlyC, false, 0},
        {"*zip*&!*beta*", zipTools, false, 1},
        {"*zip*&!*beta*", zipBeta, false, 0},
        {"!*zip*|*arj*", arjTools, false, 1},
        {"!*zip*|*arj*", zipTools, false, 0},
        {"*arj*&(*zip*|*dos*)", arjTools, false, 1},
        {"*arj*&(*zip*|*win*)", arjTools, false, 0},
        {"(*arj*|*zip*)&*dos*", arjTools, false, 1},
        {"(*arj*|*zip*)&*dos*", zipTools, false, 0},
        {"(*arj*)&*beta*", zipBeta, false, 0},
        {"!(*arj*|*zip*)", zipBeta, false, 0},
        {"!(*arj*|*zip*)", entry("LHA.EXE lha"), false, 1},
        {"((*a*))", onlyA, false, 1},
        {"()", onlyA, false, 0},
    });
}

TEST(SearchExpressionTest, MalformedParenthesesFollowTheRules)
{
    // A group left open must act as if it were closed at the end. Two of the three entries match
    // and one does not, so both results are compared.
    SearchExpression open;
    open.compile("(*arj*|*zip*");
    SearchExpression closed;
    closed.compile("(*arj*|*zip*)");
    const std::string onlyDos = entry("DOS.TXT dos");
    for (const auto* text : {&arjTools, &zipBeta, &onlyDos}) {
        EXPECT_EQ(open.matches(text->c_str(), nameLengthOf(*text), false),
                  closed.matches(text->c_str(), nameLengthOf(*text), false));
    }
    // In the second row arjTools has no "beta", so the result would be 0 if the part after the
    // stray ')' still counted.
    expectCases({
        {")*arj*", arjTools, false, 1},           // a ')' at the root is ignored
        {"*arj*|*x*)&*beta*", arjTools, false, 1}, // a ')' closing nothing ends the expression
        {"*zi(p*", zipTools, false, 1},           // '(' inside a term is dropped
    });
}

TEST(SearchExpressionTest, EscapesAndSpaces)
{
    // Blanks beside an operator belong to the terms. " *dos*" therefore asks for an entry that
    // starts with a blank, and "*tools* " for one that ends with a blank, which the closing CR LF
    // rules out.
    expectCases({
        {"\\&*", entry("&"), false, 1},              // backslash-& is the character '&'
        {"*\\**", entry("A*B.TXT x"), false, 1},     // still a wildcard: '*' has no escape
        {"*\\**", zipTools, false, 1},
        {"*zip* & *dos*", arjTools, false, 0},        // ' *dos*' needs a leading blank
        {"*ARJ* & *dos*", entry(" x"), false, 0},
        {"*tools* & *dos*", entry("A.ZIP tools "), false, 0},
        {"*tools*&*dos*\\", arjTools, false, 1},     // a final backslash is dropped
    });
    // The pattern strings show directly that each term has kept the blank on its own side of the
    // '&'.
    SearchExpression spaced;
    spaced.compile("*zip* & *dos*");
    ASSERT_NE(spaced.firstChild, nullptr);
    EXPECT_STREQ(spaced.firstChild->term.pattern.get(), "*zip* ");
    ASSERT_NE(spaced.firstChild->next, nullptr);
    EXPECT_STREQ(spaced.firstChild->next->term.pattern.get(), " *dos*");
}

TEST(SearchExpressionTest, RegularExpressionTerms)
{
    // The rest after the name starts with its two blanks, which is why "^  12K" holds with '~'.
    // For "x{abc}*" only the '{' is dropped, so the pattern is "xabc}*" and needs a literal '}'.
    const std::string sized = entry("UTIL.ZIP  12K  tools");
    expectCases({
        {"{[0-9]+K}", sized, false, 1},
        {"{[0-9]+k}", sized, false, 0},               // always case-sensitive
        {"{[0-9]+k}", sized, true, 0},
        {"@{^U}", sized, false, 1},
        {"@{^A}", sized, false, 0},
        {"@{ZIP$}", sized, false, 1},                 // '$' is the end of the name
        {"~{^  12K}", sized, false, 1},
        {"{tools\r\n$}", sized, false, 1},           // '$' is the end of the whole entry
        {"{ARJ.*dos}", arjTools, false, 1},           // '.' matches line ends
        {"{a\\}b}", entry("A}B.TXT a}b"), false, 1},  // an escaped brace stays in
        {"{[*}", entry("[X.TXT y"), false, 1},         // invalid: used as the wildcard "[*"
        {"x{abc}*", entry("XABC.TXT"), false, 0},       // '{' inside a term is dropped
        {"x{abc}*", entry("xabc}"), false, 1},
    });
}

TEST(SearchExpressionTest, NameRestrictionLeavesTheTextWhole)
{
    // Matching the name alone must not end the caller's string at the name, even for a moment that
    // outlasts the call. The 7 is the length of "ABC.ZIP".
    std::string text = entry("ABC.ZIP  tools");
    const std::string before = text;
    SearchExpression expression;
    expression.compile("@{^A}");
    EXPECT_EQ(expression.matches(text.c_str(), 7, false), 1);
    EXPECT_EQ(text, before);
    EXPECT_EQ(std::strlen(text.c_str()), before.size());
}

TEST(SearchExpressionTest, TreeShapeAndClear)
{
    // The root gets two children, the term *a* and the group. The group carries the operator
    // before it and the negation as flags, has no pattern of its own, and its children point back
    // to it.
    SearchExpression expression;
    expression.compile("*a*&!(*b*|*c*)");
    EXPECT_EQ(expression.childCount, 2u);
    const ExpressionNode* group = expression.firstChild->next;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->flags, ExpressionNode::And | ExpressionNode::Not);
    EXPECT_EQ(group->childCount, 2u);
    EXPECT_EQ(group->term.pattern, nullptr);
    EXPECT_EQ(group->firstChild->parent, group);
    expression.clear();
    EXPECT_EQ(expression.childCount, 0u);
    EXPECT_EQ(expression.firstChild, nullptr);
    // An expression can be compiled again after clear(), and also straight over an earlier one.
    // zipBeta matches the first of these two and not the second, so leftovers of the old tree
    // would show as a 1.
    expression.compile("(*a*)|*zip*");
    EXPECT_EQ(expression.matches(zipBeta.c_str(), 11, false), 1);
    expression.compile("*arj*");
    EXPECT_EQ(expression.matches(zipBeta.c_str(), 11, false), 0) << "a new compile starts clean";
}

TEST(SearchExpressionTest, LongTermsAreCutToTheBuffer)
{
    // Of the 400 characters, the first 255 are kept and the others are dropped without an error.
    std::string longTerm(400, 'x');
    SearchExpression expression;
    expression.compile(longTerm.c_str());
    ASSERT_NE(expression.firstChild, nullptr);
    EXPECT_EQ(std::strlen(expression.firstChild->term.pattern.get()), 255u);
}

TEST(SearchExpressionTest, ThreadsCompileAtTheSameTime)
{
    std::vector<std::thread> threads;
    // Starts at -1, so a thread that never stored its result fails the check too. The size is
    // fixed before the threads start, as each of them writes its own element through a reference
    // to the vector.
    std::vector<int> results(8, -1);
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([i, &results] {
            // Stays 1 only if each of the 200 rounds matches. Both expressions hold for their
            // entry, so a single wrong round is enough to fail.
            int matched = 1;
            for (int round = 0; round < 200; ++round) {
                SearchExpression expression;
                expression.compile(i % 2 ? "*zip*&!(*beta*|{^X})" : "(*arj*|@A*)&~*dos*");
                const std::string& text = i % 2 ? zipTools : arjTools;
                matched &= expression.matches(text.c_str(), nameLengthOf(text), false);
            }
            results[i] = matched;
        });
    }
    // The results may be read only after the join, which also keeps the vector alive until the
    // last write.
    for (auto& thread : threads)
        thread.join();
    for (int result : results)
        EXPECT_EQ(result, 1);
}

} // namespace
