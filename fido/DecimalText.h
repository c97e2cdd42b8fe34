#pragma once

#include <cstdint>

// The number written at the start of a text: leading white space skipped,
// then (when signAllowed) one '+' or '-', then decimal digits up to the first
// other character. No digits give 0. The value wraps modulo 2^32, so its low
// 16 bits are the value modulo 65536.
uint32_t readDecimal(const char* text, bool signAllowed);
