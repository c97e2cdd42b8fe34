#include "search/LiteralSearch.h"

#include "search/AsciiFold.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How common a character is in list text, roughly: higher is more common.
// Blanks and the letters of English words lead, then the marks and digits of
// names, sizes and dates; the rest is rare.
struct Commonness {
    unsigned char rank[256];
    constexpr Commonness() : rank()
    {
        constexpr char byFrequency[] = " eEtTaAoOiInNsSrRhHlLdDcCuUmMfFpPgGwWyYbBvVkK.0123456789-/:,xXjJqQzZ";
        for (size_t index = 0; index + 1 < sizeof byFrequency; ++index)
            rank[static_cast<unsigned char>(byFrequency[index])] = static_cast<unsigned char>(sizeof byFrequency - index);
    }
};

constexpr Commonness commonnessTable;

unsigned commonness(char c)
{
    return commonnessTable.rank[static_cast<unsigned char>(c)];
}

// The two places of the literal whose characters are the least common, the
// first before the second.
void choosePlaces(const char* literal, size_t length, size_t& first, size_t& second)
{
    first = 0;
    second = length - 1;
    if (length < 3)
        return;
    size_t rarest = 0;
    for (size_t index = 1; index < length; ++index)
        if (commonness(literal[index]) < commonness(literal[rarest]))
            rarest = index;
    size_t other = rarest == 0 ? 1 : 0;
    for (size_t index = 0; index < length; ++index)
        if (index != rarest &&
            commonness(literal[index]) < commonness(literal[other]))
            other = index;
    first = rarest < other ? rarest : other;
    second = rarest < other ? other : rarest;
}

// The other case of a letter; any other character is itself.
unsigned char otherCase(char character)
{
    const unsigned char upper = foldedUpper(character);
    if (upper < 'A' || upper > 'Z')
        return static_cast<unsigned char>(character);
    return upper == static_cast<unsigned char>(character) ? static_cast<unsigned char>(upper - 'A' + 'a') : upper;
}

} // namespace

LiteralSearch::LiteralSearch(const char* literal, size_t length, bool caseSensitive)
    : literal(literal), literalLength(length), caseSensitive(caseSensitive)
{
    if (length == 0)
        return;
    choosePlaces(literal, length, first, second);
    firstWanted = static_cast<unsigned char>(literal[first]);
    firstOther = caseSensitive ? firstWanted : otherCase(literal[first]);
    secondWanted = static_cast<unsigned char>(literal[second]);
    secondOther = caseSensitive ? secondWanted : otherCase(literal[second]);
}

const char* LiteralSearch::find(const char* text, size_t length) const
{
    if (length < literalLength)
        return nullptr;
    if (literalLength == 0)
        return text;
    const size_t places = length - literalLength + 1;
#if defined(__SSE2__)
    if (places >= 16) {
        const __m128i firstA = _mm_set1_epi8(static_cast<char>(firstWanted));
        const __m128i firstB = _mm_set1_epi8(static_cast<char>(firstOther));
        const __m128i secondA = _mm_set1_epi8(static_cast<char>(secondWanted));
        const __m128i secondB = _mm_set1_epi8(static_cast<char>(secondOther));
        // The places of a block of sixteen whose two characters fit, less
        // those below `from`; the last block overlaps the one before.
        auto candidates = [&](size_t start) {
            const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + first));
            const __m128i atSecond = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + second));
            const __m128i fits = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(atFirst, firstA), _mm_cmpeq_epi8(atFirst, firstB)),
                _mm_or_si128(_mm_cmpeq_epi8(atSecond, secondA), _mm_cmpeq_epi8(atSecond, secondB)));
            return unsigned(_mm_movemask_epi8(fits));
        };
        for (size_t start = 0;; start += 16) {
            unsigned fitting = 0;
            size_t base = start;
            if (start + 16 <= places) {
                fitting = candidates(start);
            } else if (start < places) {
                base = places - 16;
                fitting = candidates(base) & ~((1u << (start - base)) - 1);
            } else {
                return nullptr;
            }
            for (; fitting; fitting &= fitting - 1) {
                const char* at = text + base + unsigned(__builtin_ctz(fitting));
                if (sameLiteral(at, literal, literalLength, caseSensitive))
                    return at;
            }
        }
    }
#endif
    for (size_t start = 0; start < places; ++start) {
        const unsigned char head = static_cast<unsigned char>(text[start + first]);
        if ((head == firstWanted || head == firstOther) && sameLiteral(text + start, literal, literalLength, caseSensitive))
            return text + start;
    }
    return nullptr;
}

bool sameLiteral(const char* text, const char* literal, size_t length, bool caseSensitive)
{
    if (caseSensitive)
        return std::memcmp(text, literal, length) == 0;
    for (size_t index = 0; index < length; ++index)
        if (foldedUpper(text[index]) != foldedUpper(literal[index]))
            return false;
    return true;
}
