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

const char* findLiteral(const char* text, size_t length, const char* literal, size_t literalLength, bool caseSensitive)
{
    if (literalLength == 0)
        return text;
    if (length < literalLength)
        return nullptr;
    auto standsAt = [&](const char* at) { return sameLiteral(at, literal, literalLength, caseSensitive); };
    size_t first = 0;
    size_t second = 0;
    choosePlaces(literal, literalLength, first, second);
    const unsigned char firstA = static_cast<unsigned char>(literal[first]);
    const unsigned char firstB = caseSensitive ? firstA : otherCase(literal[first]);
    const unsigned char secondA = static_cast<unsigned char>(literal[second]);
    const unsigned char secondB = caseSensitive ? secondA : otherCase(literal[second]);
    const size_t lastStart = length - literalLength;
    size_t start = 0;
#if defined(__SSE2__)
    const __m128i firstWanted = _mm_set1_epi8(static_cast<char>(firstA));
    const __m128i firstOther = _mm_set1_epi8(static_cast<char>(firstB));
    const __m128i secondWanted = _mm_set1_epi8(static_cast<char>(secondA));
    const __m128i secondOther = _mm_set1_epi8(static_cast<char>(secondB));
    for (; start + 16 <= lastStart + 1; start += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + first));
        const __m128i atSecond = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + second));
        const __m128i firstHit = _mm_or_si128(_mm_cmpeq_epi8(atFirst, firstWanted), _mm_cmpeq_epi8(atFirst, firstOther));
        const __m128i secondHit =
            _mm_or_si128(_mm_cmpeq_epi8(atSecond, secondWanted), _mm_cmpeq_epi8(atSecond, secondOther));
        for (unsigned candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(firstHit, secondHit))); candidates;
             candidates &= candidates - 1) {
            const char* at = text + start + unsigned(__builtin_ctz(candidates));
            if (standsAt(at))
                return at;
        }
    }
#endif
    for (; start <= lastStart; ++start) {
        const unsigned char head = static_cast<unsigned char>(text[start + first]);
        if ((head == firstA || head == firstB) && standsAt(text + start))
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
