#pragma once

#include "search/ExpressionNode.h"

#include <cstddef>

// A compiled search expression: terms combined with '&', '|', '!' and
// parentheses, evaluated strictly left to right. The root's child chain holds
// the outermost level; elements the parser puts beside the root follow it in
// its own sibling chain.
class SearchExpression : public ExpressionNode {
public:
    SearchExpression() : ExpressionNode(Or) {}
    ~SearchExpression() override = default;

    // Never fails: malformed text yields whatever tree the rules produce.
    void compile(const char* text);
    int matches(const char* text, unsigned nameLength, bool caseSensitive) const;
    int matches(const char* text, size_t length, unsigned nameLength, bool caseSensitive) const;
    void clear();
};
