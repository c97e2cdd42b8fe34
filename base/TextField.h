#pragma once

#include "base/StringHelpers.h"

#include <cstddef>

// Copies text into a fixed-capacity field (the array holds the capacity and
// the NUL); longer text is cut, none leaves the field empty.
template <size_t N>
void copyField(char (&field)[N], const char* text)
{
    copyBounded(field, text ? text : "", int(N - 1));
}
