/*
 * Sorts a mask by where its stars stand, then answers each text with the direct test for that
 * shape. prepare must run before matches, because a fresh pattern is General and has a null mask
 * to pass on. Of the literal shapes only Contains uses the two searches; the others compare at one
 * fixed place.
 */
#include "search/WildcardPattern.h"

#include "search/WildcardMatch.h"

#include <cstring>

void WildcardPattern::prepare(const char* newMask)
{
    mask = newMask;
    // Set before the early return below, so that preparing a second mask does not keep the shape
    // of the first.
    shape = Shape::General;
    size_t length = std::strlen(mask);
    const bool leading = length > 0 && mask[0] == '*';
    // Needs two characters, so a lone '*' counts as leading only and an empty mask is not read
    // before its start.
    const bool trailing = length > 1 && mask[length - 1] == '*';
    const char* begin = mask + (leading ? 1 : 0);
    const char* end = mask + length - (trailing ? 1 : 0);
    if (length == 1 && leading) {
        shape = Shape::Everything;
        return;
    }
    // A literal without '*' or '?' between the outer stars; "**", "?" and
    // inner stars stay with the general matcher and its rules.
    if (begin >= end || std::memchr(begin, '*', size_t(end - begin)) || std::memchr(begin, '?', size_t(end - begin)))
        return;
    // "*.ZIP" gives ".ZIP", length 4, EndsWith. In "ZIP*" no terminator follows the literal, so
    // its length must go with it.
    literal = begin;
    literalLength = size_t(end - begin);
    shape = leading ? (trailing ? Shape::Contains : Shape::EndsWith) : (trailing ? Shape::StartsWith : Shape::Equals);
    exactSearch = LiteralSearch(literal, literalLength, true);
    foldedSearch = LiteralSearch(literal, literalLength, false);
}

// Reads literalLength characters without a check, so callers compare the lengths first.
bool WildcardPattern::literalAt(const char* text, bool caseSensitive) const
{
    return sameLiteral(text, literal, literalLength, caseSensitive);
}

bool WildcardPattern::matches(const char* text, size_t length, bool caseSensitive) const
{
    switch (shape) {
    case Shape::Everything:
        return true;
    case Shape::Equals:
        return length == literalLength && literalAt(text, caseSensitive);
    case Shape::StartsWith:
        return length >= literalLength && literalAt(text, caseSensitive);
    case Shape::EndsWith:
        return length >= literalLength && literalAt(text + length - literalLength, caseSensitive);
    case Shape::Contains:
        return (caseSensitive ? exactSearch : foldedSearch).find(text, length) != nullptr;
    case Shape::General:
        break;
    }
    return wildcardMatches(mask, text, length, caseSensitive);
}
