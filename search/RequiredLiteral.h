#pragma once

#include <string>

class SearchExpression;

// A piece of text that every entry an expression matches contains, so a
// search can pass over the text that lacks it. Empty when the expression
// has none (an alternative without it, a negation alone, no terms).
struct RequiredLiteral {
    std::string text;
    bool caseSensitive = true; // otherwise the ASCII letters compare without case
    bool sufficient = false;   // the expression holds wherever the literal stands (a lone "*text*")

    bool empty() const { return text.empty(); }
};

// Read from the compiled expression as `matches` evaluates it, for a search
// with the given case sensitivity. Never contains a line end, so it can be
// looked for within the lines of a list.
RequiredLiteral requiredLiteral(const SearchExpression& expression, bool caseSensitive);
