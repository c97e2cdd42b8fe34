#include "search/WildcardPattern.h"

#include "search/AsciiFold.h"
#include "search/WildcardMatch.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The other case of a letter; any other character is itself.
inline unsigned char lowerOf(char character)
{
    const unsigned char upper = foldedUpper(character);
    return upper >= 'A' && upper <= 'Z' ? static_cast<unsigned char>(upper - 'A' + 'a') : upper;
}

bool sameFolded(const char* a, const char* b, size_t length)
{
    for (size_t index = 0; index < length; ++index)
        if (foldedUpper(a[index]) != foldedUpper(b[index]))
            return false;
    return true;
}

inline bool sameText(const char* a, const char* b, size_t length, bool caseSensitive)
{
    return caseSensitive ? std::memcmp(a, b, length) == 0 : sameFolded(a, b, length);
}

} // namespace

void WildcardPattern::prepare(const char* newMask)
{
    mask = newMask;
    shape = Shape::General;
    size_t length = std::strlen(mask);
    const bool leading = length > 0 && mask[0] == '*';
    const bool trailing = length > 1 && mask[length - 1] == '*';
    const char* begin = mask + (leading ? 1 : 0);
    const char* end = mask + length - (trailing ? 1 : 0);
    if (length == 1 && leading) {
        shape = Shape::Everything;
        return;
    }
    // A literal without '*' or '?' between the outer stars; "**", "?" and
    // inner stars stay with the general matcher and its rules.
    if (begin >= end || std::memchr(begin, '*', size_t(end - begin)) || std::memchr(begin, '?', size_t(end - begin)))
        return;
    literal = begin;
    literalLength = size_t(end - begin);
    shape = leading ? (trailing ? Shape::Contains : Shape::EndsWith) : (trailing ? Shape::StartsWith : Shape::Equals);
}

bool WildcardPattern::literalAt(const char* text, bool caseSensitive) const
{
    return sameText(text, literal, literalLength, caseSensitive);
}

// Candidates are the positions whose first and last character can begin and
// end the literal, sixteen positions at a time; each is then compared whole.
bool WildcardPattern::contains(const char* text, size_t length, bool caseSensitive) const
{
    if (length < literalLength)
        return false;
    const size_t lastStart = length - literalLength;
    const size_t lastOffset = literalLength - 1;
    const unsigned char firstUpper = caseSensitive ? static_cast<unsigned char>(literal[0]) : foldedUpper(literal[0]);
    const unsigned char firstLower = caseSensitive ? firstUpper : lowerOf(literal[0]);
    const unsigned char lastUpper =
        caseSensitive ? static_cast<unsigned char>(literal[lastOffset]) : foldedUpper(literal[lastOffset]);
    const unsigned char lastLower = caseSensitive ? lastUpper : lowerOf(literal[lastOffset]);
    size_t start = 0;
#if defined(__SSE2__)
    const __m128i firstA = _mm_set1_epi8(static_cast<char>(firstUpper));
    const __m128i firstB = _mm_set1_epi8(static_cast<char>(firstLower));
    const __m128i lastA = _mm_set1_epi8(static_cast<char>(lastUpper));
    const __m128i lastB = _mm_set1_epi8(static_cast<char>(lastLower));
    for (; start + 16 <= lastStart + 1; start += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + lastOffset));
        const __m128i headHit = _mm_or_si128(_mm_cmpeq_epi8(heads, firstA), _mm_cmpeq_epi8(heads, firstB));
        const __m128i tailHit = _mm_or_si128(_mm_cmpeq_epi8(tails, lastA), _mm_cmpeq_epi8(tails, lastB));
        unsigned candidates = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(headHit, tailHit)));
        while (candidates) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(candidates));
            if (literalAt(text + start + bit, caseSensitive))
                return true;
            candidates &= candidates - 1;
        }
    }
#endif
    for (; start <= lastStart; ++start) {
        const unsigned char head = static_cast<unsigned char>(text[start]);
        if ((head == firstUpper || head == firstLower) && literalAt(text + start, caseSensitive))
            return true;
    }
    return false;
}

bool WildcardPattern::matches(const char* text, size_t length, bool caseSensitive) const
{
    switch (shape) {
    case Shape::Everything:
        return true;
    case Shape::Equals:
        return length == literalLength && literalAt(text, caseSensitive);
    case Shape::StartsWith:
        return length >= literalLength && literalAt(text, caseSensitive);
    case Shape::EndsWith:
        return length >= literalLength && literalAt(text + length - literalLength, caseSensitive);
    case Shape::Contains:
        return contains(text, length, caseSensitive);
    case Shape::General:
        break;
    }
    return wildcardMatches(mask, text, length, caseSensitive);
}
