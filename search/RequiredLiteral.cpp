#include "search/RequiredLiteral.h"

#include "platform/dos/RegularExpressionLiteral.h"
#include "search/SearchExpression.h"

#include <cstring>

namespace {

// What is known of the value of a chain evaluated so far.
struct Requirement {
    enum Kind { Never, Literal, Nothing } kind; // never true; true only with the literal; unknown
    RequiredLiteral literal;
};

const Requirement never{Requirement::Never, {}};
const Requirement nothing{Requirement::Nothing, {}};

Requirement withLiteral(std::string text, bool caseSensitive, bool sufficient = false)
{
    if (text.empty())
        return nothing;
    return {Requirement::Literal, {std::move(text), caseSensitive, sufficient}};
}

// A mask of one star, a literal and one star matches exactly the texts that
// hold the literal.
bool containsLiteralOnly(const char* mask)
{
    const size_t length = std::strlen(mask);
    return length > 2 && mask[0] == '*' && mask[length - 1] == '*' &&
           std::strcspn(mask + 1, "*?\r\n") == length - 2;
}

Requirement alone(Requirement requirement)
{
    requirement.literal.sufficient = false;
    return requirement;
}

// The longest run of a wildcard mask's own characters, line ends apart.
std::string wildcardLiteral(const char* mask)
{
    std::string best;
    for (const char* run = mask; *run;) {
        const size_t length = std::strcspn(run, "*?\r\n");
        if (length > best.size())
            best.assign(run, length);
        run += length + (run[length] ? 1 : 0);
    }
    return best;
}

Requirement ofTerm(const SearchTerm& term, bool caseSensitive)
{
    if (!term.pattern)
        return never;
    const char* body = term.pattern.get() + (term.pattern[0] == '@' || term.pattern[0] == '~' ? 1 : 0);
    if (term.program)
        return withLiteral(regularExpressionLiteral(body), true);
    const bool whole = body == term.pattern.get() && containsLiteralOnly(body);
    return withLiteral(wildcardLiteral(body), caseSensitive, whole);
}

// Both must hold: the more telling literal serves, no longer enough alone.
Requirement both(const Requirement& a, const Requirement& b)
{
    if (a.kind == Requirement::Never || b.kind == Requirement::Never)
        return never;
    if (a.kind == Requirement::Nothing)
        return alone(b);
    if (b.kind == Requirement::Nothing)
        return alone(a);
    const bool bTells = b.literal.text.size() > a.literal.text.size() ||
                        (b.literal.text.size() == a.literal.text.size() && b.literal.caseSensitive);
    return alone(bTells ? b : a);
}

// Either may hold: only a side that never holds leaves the other's literal.
Requirement either(const Requirement& a, const Requirement& b)
{
    if (a.kind == Requirement::Never)
        return b;
    if (b.kind == Requirement::Never)
        return a;
    return nothing;
}

// The chain from `node` on, combined left to right as `matches` does.
Requirement ofChain(const ExpressionNode* node, bool caseSensitive)
{
    Requirement result = never;
    for (; node; node = node->next) {
        Requirement value = node->firstChild ? ofChain(node->firstChild, caseSensitive) : ofTerm(node->term, caseSensitive);
        if (node->flags & ExpressionNode::Not)
            value = nothing; // "not a" holds where a is missing: nothing to look for
        result = (node->flags & ExpressionNode::And) ? both(result, value) : either(result, value);
    }
    return result;
}

} // namespace

RequiredLiteral requiredLiteral(const SearchExpression& expression, bool caseSensitive)
{
    Requirement requirement = ofChain(&expression, caseSensitive);
    return requirement.kind == Requirement::Literal ? requirement.literal : RequiredLiteral{};
}
