#include "search/RequiredLiteral.h"

#include "search/SearchExpression.h"

#include <gtest/gtest.h>

namespace {

RequiredLiteral literalOf(const char* text, bool caseSensitive)
{
    SearchExpression expression;
    expression.compile(text);
    RequiredLiteral literal = requiredLiteral(expression, caseSensitive);
    expression.clear();
    return literal;
}

TEST(RequiredLiteralTest, WhatEveryMatchOfAnExpressionContains)
{
    struct Case {
        const char* expression;
        bool caseSensitive;
        const char* literal;
        bool literalCaseSensitive;
        bool sufficient = false; // the literal alone decides
    };
    const Case cases[] = {
        {"*zip*", false, "zip", false, true},
        {"*zip*", true, "zip", true, true},
        {"(*zip*)", false, "zip", false, true},
        {"&*zip*|*zip*", false, "zip", false, true}, // the first never holds
        {"*zip*&*zip*", false, "zip", false},
        {"zip", false, "zip", false},
        {"*zip", false, "zip", false},
        {"**zip*", false, "zip", false},
        {"*z?p*", false, "z", false},
        {"@*.ZIP", false, ".ZIP", false},
        {"~*modem*", false, "modem", false},
        {"*zip*&!*beta*", false, "zip", false},
        {"{[0-9]+ Bytes}", false, " Bytes", true}, // a regular expression always compares case
        {"{a(b}", false, "a(b", false},            // invalid: its text is a wildcard
        {"*a?cd*", false, "cd", false},
        {"(*pkzip*)&*zip*", false, "pkzip", false}, // of two that must both hold, the longer
        {"*zip*&(*dos*|*os2*)", false, "zip", false},
        {"a|b&c", false, "c", false},               // (a or b) and c
        {"*zip*|*arj*", false, "", true},           // either may hold
        {"!*zip*", false, "", true},
        {"*zip*|!*arj*", false, "", true},
        {"", false, "", true},
        {"&*zip*", false, "", true},                // never holds: nothing to look for
        {"*", false, "", true},
    };
    for (const Case& c : cases) {
        const RequiredLiteral literal = literalOf(c.expression, c.caseSensitive);
        EXPECT_EQ(literal.text, c.literal) << c.expression;
        if (!literal.empty()) {
            EXPECT_EQ(literal.caseSensitive, c.literalCaseSensitive) << c.expression;
        }
        EXPECT_EQ(literal.sufficient, c.sufficient) << c.expression;
    }
}

} // namespace
