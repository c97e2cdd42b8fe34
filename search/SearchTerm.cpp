#include "search/SearchTerm.h"

#include "search/WildcardMatch.h"

#include <algorithm>
#include <cstring>

int termMatches(const SearchTerm& term, const char* text, unsigned nameLength, bool caseSensitive)
{
    return termMatches(term, text, std::strlen(text), nameLength, caseSensitive);
}

int termMatches(const SearchTerm& term, const char* text, size_t length, unsigned nameLength, bool caseSensitive)
{
    if (!term.pattern)
        return 0;
    const char* body = term.pattern.get();
    size_t name = std::min<size_t>(nameLength, length);
    if (*body == '~') {
        ++body;
        text += name;
        length -= name;
    } else if (*body == '@') {
        ++body;
        length = name;
    }
    if (term.program)
        return term.program->matchesAnywhere(text, length);
    return wildcardMatches(body, text, length, caseSensitive);
}
