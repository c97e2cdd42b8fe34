#pragma once

// The folding of the search: the letters a-z compare as A-Z; nothing else
// is folded, umlauts included.
struct AsciiFoldTable {
    unsigned char upper[256];
    constexpr AsciiFoldTable() : upper()
    {
        for (int c = 0; c < 256; ++c)
            upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
};

inline constexpr AsciiFoldTable asciiFoldTable;

inline unsigned char foldedUpper(char character)
{
    return asciiFoldTable.upper[static_cast<unsigned char>(character)];
}
