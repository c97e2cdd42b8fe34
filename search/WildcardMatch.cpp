#include "search/WildcardMatch.h"

namespace {

struct FoldTable {
    unsigned char upper[256];
    constexpr FoldTable() : upper()
    {
        for (int c = 0; c < 256; ++c)
            upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
};

constexpr FoldTable foldTable;

inline bool sameCharacter(char maskCharacter, char textCharacter, bool caseSensitive)
{
    if (caseSensitive)
        return maskCharacter == textCharacter;
    return foldTable.upper[static_cast<unsigned char>(maskCharacter)] ==
           foldTable.upper[static_cast<unsigned char>(textCharacter)];
}

} // namespace

bool wildcardMatches(const char* mask, const char* text, size_t length, bool caseSensitive)
{
    const char* retryMask = nullptr;
    size_t retryText = 0;
    size_t position = 0;
    for (;;) {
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
        mask = retryMask;
        position = ++retryText;
    }
}
