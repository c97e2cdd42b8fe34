/*
 * Decides whether one search term fits an entry, its file name alone or the text behind the name.
 * assign copies the term and prepares the matchers from that copy; termMatches narrows the entry
 * by the prefix, then asks the compiled program, or the wildcard when there is none.
 */
#include "search/SearchTerm.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

bool hasPrefix(const char* text)
{
    return *text == '@' || *text == '~';
}

} // namespace

bool SearchTerm::assign(const char* text, size_t length, bool regular)
{
    pattern.reset(new (std::nothrow) char[length + 1]);
    if (!pattern)
        return false;
    std::memcpy(pattern.get(), text, length);
    pattern[length] = '\0';
    // The wildcard keeps this pointer, so it must point into the copy and not into the caller's
    // text.
    const char* body = pattern.get() + (hasPrefix(pattern.get()) ? 1 : 0);
    program = regular ? RegularExpression::compile(body) : nullptr;
    wildcard.prepare(body);
    return true;
}

int termMatches(const SearchTerm& term, const char* text, unsigned nameLength, bool caseSensitive)
{
    return termMatches(term, text, std::strlen(text), nameLength, caseSensitive);
}

int termMatches(const SearchTerm& term, const char* text, size_t length, unsigned nameLength, bool caseSensitive)
{
    if (!term.pattern)
        return 0;
    const char prefix = term.pattern[0];
    // Capped so that '~' cannot wrap the length: with length 5 and nameLength 12, name is 5 and 0
    // characters remain.
    size_t name = std::min<size_t>(nameLength, length);
    if (prefix == '~') {
        text += name;
        length -= name;
    } else if (prefix == '@') {
        length = name;
    }
    if (term.program)
        return term.program->matchesAnywhere(text, length);
    return term.wildcard.matches(text, length, caseSensitive);
}
