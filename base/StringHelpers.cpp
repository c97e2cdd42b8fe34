/*
 * Plain byte loops over NUL-terminated text, independent of the locale.
 */
#include "base/StringHelpers.h"

#include <cstring>

// The NUL is written even when max is 0.
void copyBounded(char* destination, const char* source, int max)
{
    int copied = 0;
    while (copied < max && source[copied]) {
        destination[copied] = source[copied];
        ++copied;
    }
    destination[copied] = '\0';
}

void appendChar(char* text, char character)
{
    size_t length = std::strlen(text);
    text[length] = character;
    text[length + 1] = '\0';
}

static unsigned char foldAsciiCase(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

int compareNoCase(const char* a, const char* b)
{
    const auto* left = reinterpret_cast<const unsigned char*>(a);
    const auto* right = reinterpret_cast<const unsigned char*>(b);
    // Checking left alone is enough: if right ends first, its NUL differs from left's character
    // and stops the loop. For "ab" and "abc" the result is 0 - 99, so negative.
    while (*left && foldAsciiCase(*left) == foldAsciiCase(*right)) {
        ++left;
        ++right;
    }
    return foldAsciiCase(*left) - foldAsciiCase(*right);
}
