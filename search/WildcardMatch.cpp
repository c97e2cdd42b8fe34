/*
 * Compares mask and text in a single loop that goes back to the last '*' after a mismatch instead
 * of recursing.
 */
#include "search/WildcardMatch.h"

#include "search/AsciiFold.h"

namespace {

inline bool sameCharacter(char maskCharacter, char textCharacter, bool caseSensitive)
{
    if (caseSensitive)
        return maskCharacter == textCharacter;
    return foldedUpper(maskCharacter) == foldedUpper(textCharacter);
}

} // namespace

bool wildcardMatches(const char* mask, const char* text, size_t length, bool caseSensitive)
{
    const char* retryMask = nullptr;
    size_t retryText = 0;
    size_t position = 0;
    for (;;) {
        // The text ends by its length, not by a terminator, so this test must come before
        // text[position] is read.
        if (position == length)
            return *mask == '\0' || (mask[0] == '*' && mask[1] == '\0');
        if (*mask == '*') {
            retryMask = ++mask;
            retryText = position;
            if (*mask == '\0')
                return true;
            continue;
        }
        if (*mask != '\0' && (*mask == '?' || sameCharacter(*mask, text[position], caseSensitive))) {
            ++mask;
            ++position;
            continue;
        }
        if (!retryMask)
            return false;
        // With "*ab" on "aab" the 'b' fails at position 1; the mask goes back to "ab" and the text
        // to position 1, where both letters fit.
        mask = retryMask;
        position = ++retryText;
    }
}
