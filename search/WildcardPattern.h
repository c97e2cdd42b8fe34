#pragma once

#include "search/LiteralSearch.h"

#include <cstddef>
#include <cstdint>

// A wildcard mask prepared once for the many texts of a search. The common
// shapes - a literal alone, at the start, at the end or anywhere ("ZIP",
// "ZIP*", "*.ZIP", "*zip*") - are tested by a direct literal search; every
// other mask goes through wildcardMatches. The results are those of
// wildcardMatches in every case. The mask is not copied: it must outlive
// the pattern.
class WildcardPattern {
public:
    void prepare(const char* mask);
    bool matches(const char* text, size_t length, bool caseSensitive) const;

private:
    enum class Shape : uint8_t { General, Everything, Equals, StartsWith, EndsWith, Contains };

    bool literalAt(const char* text, bool caseSensitive) const;

    const char* mask = nullptr;
    const char* literal = nullptr;
    size_t literalLength = 0;
    LiteralSearch exactSearch;  // the literal of Contains, for either case flag
    LiteralSearch foldedSearch;
    Shape shape = Shape::General;
};
