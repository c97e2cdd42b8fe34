#pragma once

#include "platform/dos/RegularExpression.h"
#include "search/WildcardPattern.h"

#include <cstddef>
#include <memory>

// One pattern of a search expression, as written: a leading '@' restricts it
// to the file name, a leading '~' to the text after the file name.
struct SearchTerm {
    // Takes a copy of the term's text; a regular-expression term compiles
    // its text after the '@' or '~'. False when the copy cannot be made.
    bool assign(const char* text, size_t length, bool regular);

    std::unique_ptr<char[]> pattern;             // none for a group
    std::unique_ptr<RegularExpression> program;  // none unless a valid regular expression
    WildcardPattern wildcard;                    // the text after '@' or '~', prepared by assign
};

// Whether one term matches an entry whose file name is `nameLength` long.
int termMatches(const SearchTerm& term, const char* text, unsigned nameLength, bool caseSensitive);

// The same for a text whose length is known.
int termMatches(const SearchTerm& term, const char* text, size_t length, unsigned nameLength, bool caseSensitive);
