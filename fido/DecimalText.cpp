/*
 * Parses decimal numbers in unsigned arithmetic, where overflow wraps instead of being undefined.
 */
#include "fido/DecimalText.h"

namespace {

bool isWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

uint32_t readDecimal(const char* text, bool signAllowed)
{
    while (isWhiteSpace(*text))
        ++text;
    bool negative = false;
    if (signAllowed && (*text == '+' || *text == '-'))
        negative = *text++ == '-';
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + uint32_t(*text - '0');
    // "-1" gives 4294967295, whose low 16 bits are 65535.
    return negative ? 0u - value : value;
}
