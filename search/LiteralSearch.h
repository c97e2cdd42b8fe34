#pragma once

#include <cstddef>

// The first place in text[0, length) where the literal stands, or null. Without
// caseSensitive the ASCII letters a-z and A-Z compare as the same letter and
// nothing else is folded, as the search folds. Sixteen positions are tried at
// once on two of the literal's characters, the least common ones, so a literal
// that is rare in the text costs little more than reading the text.
const char* findLiteral(const char* text, size_t length, const char* literal, size_t literalLength, bool caseSensitive);

// Whether text[0, length) is the literal, compared as findLiteral compares.
bool sameLiteral(const char* text, const char* literal, size_t length, bool caseSensitive);
