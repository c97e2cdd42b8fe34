#include "search/LiteralSearch.h"

#include "search/AsciiFold.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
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

#if defined(__x86_64__)
// A block of places tried at once: for each place whether the literal's two
// chosen characters stand there, in either case where it is folded.
struct NarrowBlock {
    static constexpr size_t width = 16;
    NarrowBlock(const char* text, size_t first, size_t second, const unsigned char (&characters)[4])
        : firstAt(text + first), secondAt(text + second), firstA(_mm_set1_epi8(char(characters[0]))),
          firstB(_mm_set1_epi8(char(characters[1]))), secondA(_mm_set1_epi8(char(characters[2]))),
          secondB(_mm_set1_epi8(char(characters[3])))
    {
    }
    uint32_t fitting(size_t start) const
    {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(firstAt + start));
        const __m128i atSecond = _mm_loadu_si128(reinterpret_cast<const __m128i*>(secondAt + start));
        const __m128i fits = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(atFirst, firstA), _mm_cmpeq_epi8(atFirst, firstB)),
            _mm_or_si128(_mm_cmpeq_epi8(atSecond, secondA), _mm_cmpeq_epi8(atSecond, secondB)));
        return uint32_t(_mm_movemask_epi8(fits));
    }
    const char* firstAt;
    const char* secondAt;
    __m128i firstA, firstB, secondA, secondB;
};

struct WideBlock {
    static constexpr size_t width = 32;
    __attribute__((target("avx2"))) WideBlock(const char* text, size_t first, size_t second,
        const unsigned char (&characters)[4])
        : firstAt(text + first), secondAt(text + second), firstA(_mm256_set1_epi8(char(characters[0]))),
          firstB(_mm256_set1_epi8(char(characters[1]))), secondA(_mm256_set1_epi8(char(characters[2]))),
          secondB(_mm256_set1_epi8(char(characters[3])))
    {
    }
    __attribute__((target("avx2"))) uint32_t fitting(size_t start) const
    {
        const __m256i atFirst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(firstAt + start));
        const __m256i atSecond = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(secondAt + start));
        const __m256i fits = _mm256_and_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(atFirst, firstA), _mm256_cmpeq_epi8(atFirst, firstB)),
            _mm256_or_si256(_mm256_cmpeq_epi8(atSecond, secondA), _mm256_cmpeq_epi8(atSecond, secondB)));
        return uint32_t(_mm256_movemask_epi8(fits));
    }
    const char* firstAt;
    const char* secondAt;
    __m256i firstA, firstB, secondA, secondB;
};

bool processorHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

LiteralSearch::LiteralSearch(const char* literal, size_t length, bool caseSensitive)
    : literal(literal), literalLength(length), caseSensitive(caseSensitive)
{
    if (length == 0)
        return;
    choosePlaces(literal, length, first, second);
    characters[0] = static_cast<unsigned char>(literal[first]);
    characters[1] = caseSensitive ? characters[0] : otherCase(literal[first]);
    characters[2] = static_cast<unsigned char>(literal[second]);
    characters[3] = caseSensitive ? characters[2] : otherCase(literal[second]);
}

const char* LiteralSearch::find(const char* text, size_t length) const
{
    if (length < literalLength)
        return nullptr;
    if (literalLength == 0)
        return text;
    const size_t places = length - literalLength + 1;
#if defined(__x86_64__)
    if (places >= WideBlock::width && processorHasAvx2())
        return findWide(text, places);
    if (places >= NarrowBlock::width)
        return findNarrow(text, places);
#endif
    for (size_t start = 0; start < places; ++start) {
        const unsigned char head = static_cast<unsigned char>(text[start + first]);
        if ((head == characters[0] || head == characters[1]) && sameLiteral(text + start, literal, literalLength, caseSensitive))
            return text + start;
    }
    return nullptr;
}

#if defined(__x86_64__)
// Block after block; the last block overlaps the one before it, less the
// places already tried. The wide variant is the same loop, compiled for AVX2
// as a whole so that its blocks are tried inline.
const char* LiteralSearch::findNarrow(const char* text, size_t places) const
{
    const NarrowBlock block(text, first, second, characters);
    for (size_t start = 0; start < places; start += NarrowBlock::width) {
        const size_t base = start + NarrowBlock::width <= places ? start : places - NarrowBlock::width;
        if (const char* at = firstStanding(text + base, block.fitting(base) & ~((uint32_t(1) << (start - base)) - 1)))
            return at;
    }
    return nullptr;
}

__attribute__((target("avx2"))) const char* LiteralSearch::findWide(const char* text, size_t places) const
{
    const WideBlock block(text, first, second, characters);
    for (size_t start = 0; start < places; start += WideBlock::width) {
        const size_t base = start + WideBlock::width <= places ? start : places - WideBlock::width;
        if (const char* at = firstStanding(text + base, block.fitting(base) & ~((uint32_t(1) << (start - base)) - 1)))
            return at;
    }
    return nullptr;
}
#endif

// The first of the places a mask marks, from `base` on, where the literal stands.
inline const char* LiteralSearch::firstStanding(const char* base, uint32_t fitting) const
{
    for (; fitting; fitting &= fitting - 1) {
        const char* at = base + unsigned(__builtin_ctz(fitting));
        if (sameLiteral(at, literal, literalLength, caseSensitive))
            return at;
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
