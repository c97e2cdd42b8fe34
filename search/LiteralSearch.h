#pragma once

#include <cstddef>
#include <cstdint>

// A literal prepared for being looked for in many texts. Without
// caseSensitive the ASCII letters a-z and A-Z compare as the same letter and
// nothing else is folded, as the search folds. Sixteen places (thirty-two
// where the processor has AVX2) are tried at once on two of the literal's
// characters, the least common ones, so a literal that is rare in a text
// costs little more than reading the text.
// The literal is not copied: it must outlive the search.
class LiteralSearch {
public:
    LiteralSearch() = default;
    LiteralSearch(const char* literal, size_t length, bool caseSensitive);

    // The first place in text[0, length) where the literal stands, or null.
    const char* find(const char* text, size_t length) const;

private:
    const char* findNarrow(const char* text, size_t places) const;
    const char* findWide(const char* text, size_t places) const;
    const char* firstStanding(const char* base, uint32_t fitting) const;

    const char* literal = "";
    size_t literalLength = 0;
    bool caseSensitive = true;
    size_t first = 0;  // the places of the two characters tried first
    size_t second = 0;
    unsigned char characters[4] = {}; // the first in both cases where folded, then the second
};

// Whether text[0, length) is the literal, compared as a search compares.
bool sameLiteral(const char* text, const char* literal, size_t length, bool caseSensitive);
